#pragma once
// A storyboard as an agent sends it, read and planned without a window: the
// shots in play order, then the camera beats their framings give, one
// framing text per shot, the hints for wide shots that hide their taps, and
// whether the video ends on an end card. Pure functions over values; every
// refusal is a Refusal naming the shot by its number.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/direction/BeatPlan.h"
#include "NimbaloApp/editing/agent/ParsedArgs.h"
#include "OstrelKit/analysis/ActivityDetection.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/simulator/SimulatorTree.h"

namespace nimbalo {

namespace StoryboardPlan {

// One shot, in seconds of the recording.
struct Shot {
    double from = 0;
    double to = 0;
    double speed = 1;
    std::optional<std::string> words;  // trimmed; none when empty
    ostrel::json::Value frame;         // as sent; null when absent
    bool operator==(const Shot&) const = default;
};

// The board's arguments as sent: its shots, read shot by shot by `readShots`,
// and the app an end card names.
struct Board {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::applyBoard;
    std::optional<ostrel::json::Value> shots;
    std::optional<std::string> appName;
    static const AgentArgs::Fields<Board>& fields();
};

// The board's shots over a recording `length` seconds long; `frame` is read
// only by `plan`.
std::vector<Shot> readShots(const Board& board, double length);

// What the recording shows that the planning reads, in recording seconds.
struct Recording {
    std::vector<ostrel::TouchTrack> touches;
    std::vector<ostrel::TapTarget> tapTargets;
    std::vector<ostrel::Activity> activities;
};

struct Plan {
    std::vector<Shot> shots;
    std::vector<PlannedBeat> beats;       // shot by shot, in shot order
    std::vector<std::string> framing;     // one per shot
    std::map<size_t, std::string> hints;  // by shot index
    std::vector<bool> close;              // one per shot: planned close
};

Plan plan(std::vector<Shot> shots, const Recording& recording);

// Whether the video ends on an end card, and the name on it.
struct Ending {
    std::optional<std::string> appName;  // "app_name" when it is a text
    std::string brandName;
    ostrel::OutputAspect aspect = ostrel::OutputAspect::landscape;
    ostrel::Size video;
    bool titlesLocked = false;
};
std::optional<std::string> endCardName(const Ending& ending);

// A portrait project of an upright recording: one an end card suits.
bool uprightPortrait(ostrel::OutputAspect aspect, ostrel::Size video);

}  // namespace StoryboardPlan
}  // namespace nimbalo
