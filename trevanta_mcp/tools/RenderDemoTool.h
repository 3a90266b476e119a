#pragma once
// `render_demo`: one recording or screenshot to a finished movie, GIF or PNG
// in one call, with no project: the export options are made from the
// arguments alone.
#include <nlohmann/json.hpp>

#include "OstrelKit/export/Exporter.h"
#include "trevanta_mcp/AppLink.h"

namespace mcp {

// The tool result. Loads, analyses and exports with `exporter` (cancelled:
// the export stops and leaves no file), telling `progress` (may be none) as
// its frames are written: blocks for long, so run it on a worker. Throws ToolError.
Value renderDemoTool(const Value& args, ostrel::Exporter& exporter, const ProgressSink& progress = {});

}  // namespace mcp
