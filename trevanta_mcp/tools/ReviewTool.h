#pragma once
// review_project: the editor's own review for a project open in it, else the
// saved project reviewed here.
#include <nlohmann/json.hpp>

#include <string>

#include "OstrelKit/platform/Tasks.h"
#include "trevanta_mcp/AppLink.h"
#include "trevanta_mcp/project/Stills.h"

namespace mcp {

// The live road's answer to the editor's reply for `project`.
Value liveReviewAnswer(const Value& reply, const std::string& project);

// A tool result; failures are error results. Interface thread.
ostrel::Task<Value> reviewProjectTool(Value args, AppLink& link, std::string agent, StillsCache& cache,
                                      ostrel::Workers& workers, ostrel::CancelToken token);

}  // namespace mcp
