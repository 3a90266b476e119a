#pragma once
// The information tools answered in this process without the editor's help.
#include <nlohmann/json.hpp>

namespace mcp {

using Value = nlohmann::json;

// `inspect_media`'s tool result: what the file at `path` is and the device
// that suits it. Opens the file: run it on a worker. Throws ToolError.
Value inspectMediaTool(const Value& args);

}  // namespace mcp
