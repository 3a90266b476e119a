#pragma once
// How the rest of the system holds a running screen recording, whatever is
// recorded: started by the recorder's own start, ended exactly once by
// `stop()` or `cancel()`; what it delivered is read after `stop()`.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "OstrelBindings/StyleEnums.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/recording/Keystroke.h"
#include "OstrelKit/timeline/DeviceMarkers.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace ostrel {

class ScreenRecording {
public:
    virtual ~ScreenRecording() = default;
    virtual std::string deviceName() const = 0;
    virtual std::filesystem::path url() const = 0;
    // Ends the recording and completes the movie; throws the recorder's error.
    virtual Task<std::filesystem::path> stop() = 0;
    // Ends the recording and throws away what it wrote; returns at once.
    virtual void cancel() = 0;

    virtual std::optional<TouchSet> recordedTouches() const { return std::nullopt; }
    virtual std::vector<Keystroke> recordedKeys() const { return {}; }
    virtual std::optional<std::filesystem::path> outerURL() const { return std::nullopt; }
    virtual std::vector<DeviceFold> recordedFolds() const { return {}; }
    virtual bool isDuo() const { return false; }
    virtual void triggerFoldcast(Foldcast) {}
    // Told a sentence each time something goes wrong that the take goes on
    // through; a recorder with no such trouble tells nothing.
    virtual void onTrouble(std::function<void(const std::string&)>) {}
};

}  // namespace ostrel
