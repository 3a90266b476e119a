#pragma once
// A running recording of one window of another application: its frames go
// into an H.264 movie while the pointer's path, presses of the left button
// inside the window and, when allowed, keyboard shortcuts typed into its
// application are collected, all in seconds after the movie's first frame.
//
// Lives on the interface thread; frames arrive on the frame source's thread
// and meet the interface thread only under the recording's lock.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/recording/MacWindow.h"
#include "OstrelKit/recording/ScreenRecording.h"
#include "OstrelKit/recording/TouchSamples.h"

namespace ostrel {

class MacWindowRecording final : public ScreenRecording {
public:
    // Seconds the window has to show its first frame.
    static constexpr double kFirstFrameLimit = 5.0;
    // Seconds between pointer samples.
    static constexpr double kPointerInterval = 1.0 / 60.0;

    struct Options {
        // The user's "recordKeyboardShortcuts" setting.
        bool recordsShortcuts = false;
    };

    // Returns once the movie has its first frame. Throws SimulatorError, the
    // platform's errors unchanged (as std::runtime_error or a folder's
    // filesystem_error), or Cancelled.
    static Task<std::unique_ptr<MacWindowRecording>> start(Scheduler& scheduler, CancelToken token,
                                                           MacWindowPorts ports, MacWindow window,
                                                           std::filesystem::path url, Options options);

    ~MacWindowRecording() override;

    const MacWindow& window() const { return window_; }
    std::string deviceName() const override { return window_.appName; }
    std::filesystem::path url() const override { return url_; }
    Task<std::filesystem::path> stop() override;
    void cancel() override;
    // Always present: the presses as tracks, and the pointer's path.
    std::optional<TouchSet> recordedTouches() const override;
    std::vector<Keystroke> recordedKeys() const override;

    // Touch tracks of left-button events in order, imported, without a pointer.
    static TouchSet touches(const std::vector<TouchSample>& events);

private:
    struct Shared;
    MacWindowRecording(Scheduler& scheduler, MacWindowPorts ports, MacWindow window, std::filesystem::path url,
                       std::shared_ptr<WindowMovieWriter> writer, Options options);
    Task<> firstFrame(CancelToken token);
    void watchClicks();
    void stopWatching();
    void schedulePointer();
    void samplePointer();
    std::optional<WindowRect> windowBounds(double now);
    void note(const PointerButton& event);
    void noteKey(const KeyDown& event);

    Scheduler& scheduler_;
    MacWindowPorts ports_;
    MacWindow window_;
    std::filesystem::path url_;
    Options options_;
    std::shared_ptr<Shared> shared_;
    // Held weakly by the timer and the input handlers, so a dropped recording gets no calls.
    std::shared_ptr<MacWindowRecording*> self_;
    std::shared_ptr<WindowFrameSource> stream_;
    std::unique_ptr<InputFeed> input_;
    TimerHandle pointerTimer_;
    bool pressInside_ = false;
    std::optional<int32_t> ownerPID_;
    struct CachedBounds {
        WindowRect rect;
        double at = 0;
    };
    std::optional<CachedBounds> bounds_;
};

}  // namespace ostrel
