#pragma once
// `render_demo`: one recording or screenshot to a finished movie, GIF or PNG
// in one call, with no project: the export options are made from the
// arguments alone.
#include <nlohmann/json.hpp>

namespace mcp {

using Value = nlohmann::json;

// The tool result. Loads, analyses and exports: blocks for long, so run it
// on a worker. Throws ToolError.
Value renderDemoTool(const Value& args);

}  // namespace mcp
