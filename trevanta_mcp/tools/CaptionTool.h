#pragma once
// `generate_captions`: the speech of a recording or voice-over as caption
// cues and SRT text, optionally written to a file.
#include <nlohmann/json.hpp>

#include <string>

namespace mcp {

using Value = nlohmann::json;

// The tool result. Transcribes the whole file: run it on a worker. Throws ToolError.
Value generateCaptionsTool(const Value& args);

// The locale the environment names ("en_GB.UTF-8" is "en-GB"); "en-US" when
// it names none.
std::string currentLocale();

}  // namespace mcp
