#pragma once
// render_frame and render_contact_sheet: a project drawn as its export
// would draw it, saved as a PNG and, unless told otherwise, carried inline.
#include <nlohmann/json.hpp>

#include <exception>
#include <string>

#include "OstrelKit/platform/Tasks.h"
#include "trevanta_mcp/AppLink.h"
#include "trevanta_mcp/project/Stills.h"

namespace mcp {

// The longest side render_frame draws.
inline constexpr int64_t kMaxFrameSide = 1920;

// Both answer a tool result; failures are error results. Interface thread;
// the opening, the renderer and the drawing run on `workers`.
ostrel::Task<Value> renderFrameTool(Value args, AppLink& link, std::string agent, StillsCache& cache,
                                    ostrel::Workers& workers, ostrel::CancelToken token);
ostrel::Task<Value> renderContactSheetTool(Value args, AppLink& link, std::string agent, StillsCache& cache,
                                           ostrel::Workers& workers, ostrel::CancelToken token);

// The error result of what a tool threw; Cancelled is thrown on.
Value failureOf(const std::exception_ptr& error);

}  // namespace mcp
