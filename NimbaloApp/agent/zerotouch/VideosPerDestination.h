#pragma once
// The last phase of a take made without the user: the take is kept whole
// (a first pass applied as it opened is undone), one finished video is made
// per destination asked, each from the same take and as one undo step, and
// the run's result is built over the project's summary.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/agent/zerotouch/TakeWindow.h"
#include "NimbaloApp/agent/zerotouch/ZeroTouchTake.h"
#include "NimbaloApp/direction/Destination.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class VideosPerDestination {
public:
    struct Run {
        ostrel::json::Value args;  // "destinations", "folder"
        std::string agent;
        std::function<void(const std::string&)> progress;  // may be empty
        std::optional<std::string> headline;
        bool chosenByRules = false;
    };

    VideosPerDestination(ZeroTouchTake& take, Run run);
    // Makes the videos in `window` and gives the run's result.
    ostrel::Task<ostrel::json::Value> make(std::shared_ptr<TakeWindow> window);

    // The destinations asked: exact raw names in order, the default three
    // unless "destinations" is a list of strings.
    static std::vector<Destination> destinations(const ostrel::json::Value& args);
    // An absolute folder that exists, else none.
    static std::optional<std::filesystem::path> folder(const ostrel::json::Value& args);
    // "reel", "App Store preview", "website video", else the title.
    static std::string label(Destination d);

private:
    ZeroTouchTake& take_;
    Run run_;

    ostrel::Task<> keepWhole(TakeWindow& window);
    ostrel::Task<> waitWhile(TakeWindow& window, bool detecting);
};

}  // namespace nimbalo
