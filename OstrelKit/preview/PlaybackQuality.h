#pragma once
// How many motion-blur sub-frames the playing preview draws. A software
// renderer cannot draw six a refresh, so while playing the preview steps down
// after frames that overran the display's refresh and steps back up only
// after a run of frames that would still fit with one step more; a frame that
// stands still (paused, a settled seek) always draws the full count.
#include <array>
#include <cstddef>
#include <cstdint>

namespace ostrel {

class PlaybackQuality {
public:
    static constexpr uint32_t kFullSamples = 6;
    // Frames in a row that step down, and that step back up.
    static constexpr int kSlowRun = 2;
    static constexpr int kFastRun = 30;

    uint32_t samples() const { return kLevels[level_]; }
    bool reduced() const { return level_ > 0; }
    // A frame drawn while playing with samples() took `seconds`; `period`
    // is the display's refresh.
    void drawn(double seconds, double period);

private:
    static constexpr std::array<uint32_t, 4> kLevels{kFullSamples, 3, 2, 1};
    size_t level_ = 0;
    int slow_ = 0;
    int fast_ = 0;
};

}  // namespace ostrel
