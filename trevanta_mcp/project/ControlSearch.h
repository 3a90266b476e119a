#pragma once
// The search of a board's recording for the controls its shots are framed
// on: each shot aimed at a control's words, over a stretch of the recording,
// gains where those words were first read in three of its frames.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Geometry.h"
#include "trevanta_mcp/AppLink.h"

namespace mcp {

using Value = nlohmann::json;

using FramesAt = std::function<std::vector<std::shared_ptr<const ostrel::VideoFrame>>(const std::vector<double>&)>;
using FindWords = std::function<std::optional<ostrel::Rect>(const std::string& words, const ostrel::VideoFrame&)>;

// Whether the search runs for `shots`: an array of objects, one of them with
// a "frame" object holding a text "control".
bool searchesControls(const Value& shots);

// `shots` with "found" added to each searched frame whose words were read:
// a shot framed on a "control" (and no "area") whose "from" is before its
// "to". Frames that give no picture are passed over.
Value withFoundControls(Value shots, const FramesAt& frames, const FindWords& find);

// The board's arguments after the search in the live project's recording,
// its words read by screen text. Blocks; throws ToolError when the project
// or its recording can't be opened, and what the link throws.
Value searchedBoard(Value args, AppLink& link, const std::string& agent);

}  // namespace mcp
