#pragma once
// How the playing preview draws its frames. A software renderer cannot draw
// six sub-frames at msaa 4 a refresh, so while playing the preview steps
// down a ladder (fewer sub-frames, then one sample a pixel and a coarser
// lens blur, then half the size drawn and scaled up) after frames that
// overran the display's refresh, as far down as the lightest of those frames says
// (a close-up three times a wide shot's cost goes three times lighter at
// once, not one step every two frames), and steps back up only after a run
// of frames that would still fit one step up. A step up that overran at
// once makes the next try at it wait twice as long, so a frame time near a
// step's edge does not flap between the two.
// Below the lightest of those, a rung is entered not by the refresh but only
// when the lightest misses a budget of pictures a second over a run of
// frames, and left when a run would fit it one rung up again: a machine
// that plays at the budget on the lightest never draws smaller.
// A frame that stands still (paused, a settled seek) always draws level 0.
#include <array>
#include <cstddef>
#include <cstdint>

namespace ostrel {

struct PlaybackLevel {
    uint32_t samples = 6;  // motion-blur sub-frames at most
    uint32_t msaa = 4;     // samples a pixel of the scene passes
    double scale = 1;      // of the output's width and height
    double cost = 1;       // a frame's cost against level 0's, about
    // Lens blur taps a pixel: at 64, a close-up's blur is most of a lighter
    // frame, which then costs two or three wide shots' frames.
    uint32_t blurTaps = 64;
    // The lens blur drawn at half the frame's size and scaled up (a quarter
    // of its cost), softer still than fewer taps alone.
    bool halfSizeBlur = false;
    // The device's screen read on a 2 x 2 grid a pixel instead of 3 x 3
    // (under half its reads, much of a lighter frame's scene).
    bool coarseScreen = false;
    // The lens blur in two passes, each tap's blur worked out from the depth
    // where it lands (no circles of confusion drawn apart): the half-size
    // blur's picture within a few per cent, three passes fewer, each of
    // which waits for the raster threads' cores on a busy machine.
    bool quickBlur = false;
    // Pictures a second the level above must miss, over a run of frames,
    // before this one is drawn; 0: stepped to by the refresh's rule.
    double budget = 0;
};

class PlaybackQuality {
public:
    static constexpr uint32_t kFullSamples = 6;
    static constexpr uint32_t kLighterBlurTaps = 32;
    static constexpr double kPicturesBudget = 24;
    static constexpr std::array<PlaybackLevel, 7> kLevels{{
        {kFullSamples, 4, 1, 1},
        {3, 4, 1, 0.5},
        {2, 4, 1, 1.0 / 3},
        {1, 4, 1, 1.0 / 6},
        {1, 1, 1, 1.0 / 10, kLighterBlurTaps, true, true, true},
        {1, 1, 0.5, 1.0 / 24, kLighterBlurTaps, true, true, true},
        // Three eighths of the size: about three quarters of the half-size
        // frame's time on a busy machine (its passes' waits stay).
        {1, 1, 0.375, 1.0 / 32, kLighterBlurTaps, true, true, true, kPicturesBudget},
    }};
    // The deepest level drawn with level 0's renderer (its msaa and size).
    static constexpr size_t kDeepestOnFullRenderer = 3;
    // The deepest level the refresh's rule steps to; those below go by their budget.
    static constexpr size_t kDeepestByRefresh = 5;
    // Frames in a row that step down, and that step back up.
    static constexpr int kSlowRun = 2;
    static constexpr int kFastRun = 30;
    static constexpr int kLongestFastRun = 16 * kFastRun;
    // Frames whose pictures a second are weighed against a budget: a
    // second's worth at it, so one slow frame among them does not step.
    static constexpr int kBudgetRun = int(kPicturesBudget);

    size_t level() const { return level_; }
    const PlaybackLevel& current() const { return kLevels[level_]; }
    uint32_t samples() const { return current().samples; }
    bool reduced() const { return level_ > 0; }
    // The deepest level that can be drawn now: kDeepestOnFullRenderer until
    // the lighter renderers are made; the level never goes below it.
    size_t deepest() const { return deepest_; }
    void setDeepest(size_t level);
    // Overran again at the deepest level there is, or missed the budget of
    // a level below it that is not there yet (set since the last setDeepest).
    bool wantsDeeper() const { return wantsDeeper_; }
    // A frame drawn while playing at level() took `seconds`; `period` is the
    // display's refresh.
    void drawn(double seconds, double period);

private:
    // The first level below this one at which a frame that took `seconds`
    // here would fit the refresh with room to spare; the deepest if none.
    size_t levelFitting(double seconds, double period) const;
    // The deepest level the refresh's rule may step to now.
    size_t deepestByRefresh() const;
    // A frame at a level with a budget rung below: weighed over the run.
    void weighBudget(double seconds, double period);
    void stepDown(size_t to, int upRun);

    size_t level_ = 0;
    size_t deepest_ = kDeepestOnFullRenderer;
    int slow_ = 0;
    double slowLeast_ = 0;  // the shortest of the slow run's frames, seconds
    int fast_ = 0;
    bool wantsDeeper_ = false;
    int sinceUp_ = -1;  // frames drawn since the last step up; -1: not stepped up
    int budgetFrames_ = 0;      // of the run weighed against the budget below
    double budgetSeconds_ = 0;  // and their time
    // Fast frames needed to step up to each level.
    std::array<int, kLevels.size()> fastNeeded_{kFastRun, kFastRun, kFastRun, kFastRun, kFastRun, kFastRun, kFastRun};
};

}  // namespace ostrel
