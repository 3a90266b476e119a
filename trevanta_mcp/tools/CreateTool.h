#pragma once
// `create_project`: a saved project made from a recording, for the editor to
// open later, without the editor running.
#include <nlohmann/json.hpp>

namespace mcp {

using Value = nlohmann::json;

// The tool result. Loads the media and writes the package: run it on a
// worker. Throws ToolError.
Value createProjectTool(const Value& args);

}  // namespace mcp
