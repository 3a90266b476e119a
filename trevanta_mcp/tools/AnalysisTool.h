#pragma once
// `analyze_recording`: the map, taps, private regions and pauses of a video
// file, a saved project's recording or the recording of one open in the editor.
#include <nlohmann/json.hpp>

#include <string>

#include "trevanta_mcp/AppLink.h"

namespace mcp {

// The tool result. Runs every analysis asked for, one after the other:
// blocks for long, so run it on a worker. Throws ToolError or AppLinkError.
Value analyzeRecordingTool(const Value& args, AppLink& link, const std::string& agent);

}  // namespace mcp
