// Frames drawn on several renderers at once are the frames one renderer
// draws one at a time: the default look with motion blur, a title and a
// caption, a 1 s movie at 320x180 from at most 4 sub-frames a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/export/FramesInFlight.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"

using namespace ostrel;

namespace {

// The largest difference of one channel between two BGRA surfaces of one size.
int largestChannelDifference(const Surface& a, const Surface& b) {
    int most = 0;
    for (uint32_t y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const uint8_t*>(a.base() + y * a.bytesPerRow());
        const auto* pb = reinterpret_cast<const uint8_t*>(b.base() + y * b.bytesPerRow());
        for (uint32_t i = 0; i < a.width() * 4; ++i) most = std::max(most, std::abs(int(pa[i]) - int(pb[i])));
    }
    return most;
}

}  // namespace

TEST(FramesInFlightGpu, EqualTheFramesOneRendererDrawsOneAtATime) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto clip = folder / "clip.mov";
    fixtures::MovieSpec spec;
    spec.fps = 30;
    spec.frames = 30;  // a new colour every frame
    ASSERT_EQ(fixtures::writeMovie(clip, spec), "");

    ExportOptions options;  // the default look: the opening slide with motion blur
    options.fps = 30;
    options.maxSeconds = 1;
    Title title;
    title.text = "Ship it";
    title.start = 0.1;
    title.duration = 0.8;
    options.titles.push_back(title);
    options.captions.cues.push_back(CaptionCue::make(Uuid::random(), 0.2, 0.9, "every frame in order"));
    auto scene = Exporter::load(Footage{{FootageClip{clip, 0, 0}}}, options);
    ASSERT_TRUE(scene.ok()) << scene.error().description();
    ExportJob job;
    job.scene = std::move(*scene);
    job.options = options;
    job.mostSubFrames = 4;
    job.renderers = 3;

    FramesPlan plan;
    plan.width = 320;
    plan.height = 180;
    plan.fps = 30;
    plan.count = 30;
    plan.frameDuration = 1.0 / 30;
    plan.renderers = job.renderers;
    auto frames = FramesInFlight::start(job, plan);
    ASSERT_TRUE(frames.ok()) << frames.error().description();

    auto one = job.renderer(plan.width, plan.height, false);
    auto source = job.mainSource();
    ASSERT_TRUE(source.ok());
    auto expected = Surface::make(plan.width, plan.height);
    auto sharp = Surface::make(plan.width, plan.height);
    int blurred = 0;
    for (int64_t i = 0; i < plan.count; ++i) {
        const double t = double(i) / 30;
        auto input = (*source)->frame(job.videoTime(t));
        ASSERT_TRUE(input.ok());
        ASSERT_TRUE(job.draw(*one, t, plan.frameDuration, *input, {}, *expected).ok());
        auto frame = (*frames)->next({});
        ASSERT_TRUE(frame.ok()) << frame.error().description();
        ASSERT_EQ(frame->index, i);
        EXPECT_LE(largestChannelDifference(*frame->surface, *expected), 1) << "frame " << i;
        // The same frame from one sample: where it differs, motion blur was drawn.
        ASSERT_TRUE(job.draw(*one, t, 0, *input, {}, *sharp).ok());
        if (largestChannelDifference(*sharp, *expected) > 8) ++blurred;
    }
    (*source)->finish();
    EXPECT_GE((*frames)->renderersBuilt(), 2u);
    EXPECT_GT(blurred, 3);
}

// A renderer drawing alone draws on the editor's shared device, so its frames
// give way to a watched one (the preview's) drawn meanwhile; two draw on
// devices of their own, side by side with it.
TEST(FramesInFlightGpu, ARendererDrawingAloneDrawsOnTheSharedDeviceAndTwoOnTheirOwn) {
    ensureGuiApplication();
    ASSERT_TRUE(openSharedDevice());
    fixtures::MediaFolder folder;
    const auto clip = folder / "clip.mov";
    fixtures::MovieSpec spec;
    spec.frames = 6;
    ASSERT_EQ(fixtures::writeMovie(clip, spec), "");
    ExportOptions options;
    options.fps = 30;
    options.maxSeconds = 0.2;
    auto scene = Exporter::load(Footage{{FootageClip{clip, 0, 0}}}, options);
    ASSERT_TRUE(scene.ok()) << scene.error().description();
    ExportJob job;
    job.scene = std::move(*scene);
    job.options = options;
    job.mostSubFrames = 1;

    using Clock = std::chrono::steady_clock;
    for (const size_t renderers : {size_t(1), size_t(2)}) {
        SCOPED_TRACE(renderers);
        FramesPlan plan;
        plan.width = 64;
        plan.height = 36;
        plan.fps = 30;
        plan.count = 6;
        plan.renderers = renderers;
        std::optional<WatchedFrame> watched(std::in_place);
        auto frames = FramesInFlight::start(job, plan);
        ASSERT_TRUE(frames.ok()) << frames.error().description();
        // Long enough for a renderer of its own to be made and draw on a loaded machine.
        const auto built = Clock::now() + std::chrono::seconds(renderers == 1 ? 20 : 120);
        while ((*frames)->renderersBuilt() == 0 && Clock::now() < built)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto until = renderers == 1 ? Clock::now() + std::chrono::seconds(3) : built;
        auto first = (*frames)->next([until] { return Clock::now() > until; });
        if (renderers == 1) {
            EXPECT_FALSE(first.ok()) << "a frame was drawn beside the watched one";
        } else {
            EXPECT_TRUE(first.ok()) << "the frames waited for the watched one";
        }
        watched.reset();  // before the frames go: a frame giving way waits for it
        for (int64_t i = first.ok() ? 1 : 0; i < plan.count; ++i) {
            auto frame = (*frames)->next({});
            ASSERT_TRUE(frame.ok()) << frame.error().description();
            EXPECT_EQ(frame->index, i);
        }
    }
}
