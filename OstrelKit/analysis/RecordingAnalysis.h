#pragma once
// A recording told in plain words for agents: its screens with their titles
// and words, every touch with what it opened, the scrolls and the text they
// reach, the still stretches and at most six ranked moments. Built from the
// screen activity, the still stretches, the touches and the text of a few
// grabbed frames. Blocks; call it off the interface thread.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/analysis/ActivityDetection.h"
#include "OstrelKit/analysis/IdleDetection.h"
#include "OstrelKit/analysis/RecordingMap.h"
#include "OstrelKit/analysis/ScreenTitles.h"
#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace ostrel::RecordingAnalysis {

// The map of a footage; touches are detected when none are given. Fails
// with the first error of opening the footage or of the activity, still or
// touch detection, or `cancelled` once `cancel` is set.
Result<RecordingMap, ExportError> map(const Footage& footage, const std::optional<TouchSet>& touches = std::nullopt,
                                      const std::atomic<bool>* cancel = nullptr);

// One picture per time, as displayed and within 1100 x 1100; none where a
// frame cannot be read. A still picture answers every time.
std::vector<std::shared_ptr<const VideoFrame>> frames(const MediaInput& input, const std::vector<double>& times);

// The steps after the detections, open for tests.
struct Found {
    double duration = 0;
    std::vector<Activity> activities;
    std::vector<Pause> still;
    std::vector<TouchTrack> tracks;
};
// The control under a point of a screen picture: its rectangle (fractions,
// origin top left) and its words, which may be missing.
struct Control {
    Rect area;
    std::optional<std::string> words;
};
// How the grabbed frames are read; the defaults read their text. The
// control locator finds no control yet.
struct Reading {
    std::function<std::vector<std::shared_ptr<const VideoFrame>>(const std::vector<double>&)> frames;
    std::function<Heading(const VideoFrame&)> heading = [](const VideoFrame& f) { return RecordingAnalysis::heading(f); };
    std::function<std::optional<std::string>(const VideoFrame&)> prominent = [](const VideoFrame& f) {
        return RecordingAnalysis::prominent(f);
    };
    // The control under (x, y), fractions of the picture; none where none is found.
    std::function<std::optional<Control>(const VideoFrame&, float x, float y)> locate =
        [](const VideoFrame&, float, float) { return std::optional<Control>(); };
};
RecordingMap assemble(const Found& found, const Reading& reading);
// The kept screen changes: close ones merged into the later, none near
// either end.
std::vector<double> screenChanges(const std::vector<Activity>& activities, double duration);

}  // namespace ostrel::RecordingAnalysis
