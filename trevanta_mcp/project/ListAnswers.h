#pragma once
// The list elements of the simulator, app and caption tools, the location
// text of a staged app, and the search for a named control in frames.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/recording/SimulatorDevice.h"
#include "OstrelKit/timeline/CaptionTrack.h"

namespace mcp {

using Value = nlohmann::json;

Value simulatorList(const std::vector<ostrel::SimulatorDevice>& booted);
std::vector<std::string> simulatorNames(const std::vector<ostrel::SimulatorDevice>& booted);
Value cueList(const std::vector<ostrel::CaptionCue>& cues);

// {"bundle_id", "name"} of each installed app; its path is not written.
template <class App>
Value appList(const std::vector<App>& apps) {
    Value out = Value::array();
    for (const auto& app : apps) out.push_back(Value{{"bundle_id", app.bundleID}, {"name", app.name}});
    return out;
}

// The numbers of a location text, pieces that don't read dropped.
std::vector<double> locationNumbers(std::string_view text);
// Latitude and longitude, when the text holds exactly two numbers within range.
std::optional<std::pair<double, double>> parsedLocation(std::string_view text);
inline constexpr const char* kLocationRefusal = "location is \"latitude,longitude\", e.g. \"51.5246,-0.0786\"";

// Recording times of the three frames searched for a board shot's control.
std::vector<double> controlFrameTimes(double from, double to);

// Where `find(words, picture)` reads the words, in frame order, missing frames skipped.
template <class Picture, class Find>
std::vector<ostrel::Rect> controlRects(const std::vector<std::optional<Picture>>& frames, const std::string& words,
                                       Find&& find) {
    std::vector<ostrel::Rect> found;
    for (const auto& frame : frames)
        if (frame)
            if (std::optional<ostrel::Rect> rect = find(words, *frame)) found.push_back(*rect);
    return found;
}

// [x, y, width, height] of the rectangle turned to its minimum corner.
Value rectList(const ostrel::Rect& rect);

}  // namespace mcp
