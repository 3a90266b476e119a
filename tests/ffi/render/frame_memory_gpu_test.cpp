// A renderer drawing frame after frame of one look, as the live preview
// does, keeps nothing per frame: its heap in use levels off after the first
// frames. (The software driver builds anew, for every draw, a shader whose
// branches hang on uniforms alone, and keeps each copy as long as its
// pipeline: a quarter of a megabyte a frame before the engine fixed them all.)
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "RendererFixture.h"

namespace frame_memory_gpu_test {

using namespace render_fixture;
using ostrel::FrameRenderer;
using ostrel::Surface;

namespace {

// Frames before the first count, and two stretches of frames after it. The
// first frames build what the renderer keeps for good (the motion blur's
// targets and pipelines come with the device's first move, at a quarter of a
// second); the growth showed on every frame after, so fifty frames show it
// about four times over the allowance. On a machine with few free cores the
// driver makes one block of about 8 MB late, at any frame: a growth on every
// frame shows in both stretches, that one block in one at most. A thousand
// frames would take half a minute on the software GPU.
constexpr int kFirstFrames = 40;
constexpr int kStretchFrames = 50;
constexpr double kAllowanceMB = 1.5;

#if defined(__GLIBC__)
double heapInUseMB() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}
#endif

}  // namespace

TEST(FrameMemory, TheHeapLevelsOffWhileOneLookPlays) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "reads the C library's heap statistics";
#else
    ostrel::RenderSettings s = settings(64, 64);
    s.preset = ostrel::MotionPreset::tiltSlide;  // the device moves: every frame differs
    FrameRenderer r(s);
    // The player's pool hands out a few surfaces in turn.
    const std::array inputs{solid(32, 64, 200, 40, 40), solid(32, 64, 40, 200, 40)};
    auto out = Surface::make(64, 64);
    int drawn = 0;
    const auto draw = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++drawn) {
            r.renderFrameWithBackground(drawn / 60.0, 1.0 / 60, 6, inputs[size_t(drawn % 2)]->handle(), 0,
                                        out->handle());

        }
    };
    draw(kFirstFrames);
    const double first = heapInUseMB();
    draw(kStretchFrames);
    const double middle = heapInUseMB();
    draw(kStretchFrames);
    const double later = heapInUseMB();
    EXPECT_LT(std::min(middle - first, later - middle), kAllowanceMB)
        << "after " << kFirstFrames << " frames " << first << " MB in use, after " << kFirstFrames + kStretchFrames
        << " " << middle << " MB, after " << drawn << " " << later << " MB";
    expect_clean(r);
#endif
}

}  // namespace frame_memory_gpu_test
