// Still, blank and active stretches found in small generated movies.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "OstrelKit/analysis/ActivityDetection.h"
#include "OstrelKit/analysis/BlankDetection.h"
#include "OstrelKit/analysis/IdleDetection.h"
#include "support/MediaFixtures.h"
#include "support/SoundFixtures.h"

using namespace ostrel;

namespace {

Footage movieFootage(const std::filesystem::path& movie) { return Footage{{FootageClip{movie, 0, 0}}}; }

// Every pixel of the frame in one grey level.
void fill(uint8_t* rgb, int stride, int w, int h, uint8_t level) {
    for (int y = 0; y < h; ++y) std::memset(rgb + y * stride, level, size_t(w) * 3);
}

// Grey stripes 8 pixels wide: a screen with something on it, never blank.
void stripes(uint8_t* rgb, int stride, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) std::memset(rgb + y * stride + x * 3, (x / 8) % 2 ? 200 : 60, 3);
}

TEST(IdleDetection, AStillMovieIsOnePauseToTheEnd) {
    fixtures::MediaFolder dir;
    const auto movie = dir / "still.mov";
    ASSERT_EQ(fixtures::writeMovie(movie, {.width = 64, .height = 128, .fps = 15, .frames = 45,
                                           .paint = [](int, uint8_t* rgb, int stride) { stripes(rgb, stride, 64, 128); }}),
              "");
    std::vector<double> progress;
    auto found = IdleDetection::find(movieFootage(movie), 0.8, {}, [&](double p) { progress.push_back(p); });
    ASSERT_TRUE(found.ok()) << found.error().description();
    ASSERT_EQ(found->size(), 1u);
    EXPECT_NEAR((*found)[0].start, 1 / 15.0, 1e-3);
    EXPECT_NEAR((*found)[0].end, 3, 1e-3);
    EXPECT_EQ(progress.size(), 45u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    // Split at a break, each piece still long enough.
    auto split = IdleDetection::find(movieFootage(movie), 0.8, {1.5});
    ASSERT_TRUE(split.ok());
    ASSERT_EQ(split->size(), 2u);
    EXPECT_NEAR((*split)[0].end, 1.25, 1e-3);
    EXPECT_NEAR((*split)[1].start, 1.75, 1e-3);
}

TEST(IdleDetection, LoudSoundIsNoPause) {
    fixtures::MediaFolder dir;
    const auto movie = dir / "talking.mov";
    ASSERT_EQ(fixtures::writeMovie(movie, {.width = 64, .height = 128, .fps = 15, .frames = 45,
                                           .paint = [](int, uint8_t* rgb, int stride) { stripes(rgb, stride, 64, 128); },
                                           .sound = true, .soundSeconds = 1}),
              "");
    auto found = IdleDetection::find(movieFootage(movie), 0.8, {});
    ASSERT_TRUE(found.ok()) << found.error().description();
    ASSERT_EQ(found->size(), 1u);
    EXPECT_NEAR((*found)[0].start, 1.25, 0.11);  // the loud first second and 0.25 s after it are gone
    EXPECT_NEAR((*found)[0].end, 3, 1e-3);
}

TEST(IdleDetection, ChangingFramesAreNoPause) {
    fixtures::MediaFolder dir;
    const auto movie = dir / "busy.mov";  // every frame a new colour
    ASSERT_EQ(fixtures::writeMovie(movie, {.width = 64, .height = 128, .fps = 15, .frames = 30}), "");
    auto found = IdleDetection::find(movieFootage(movie), 0.1, {});
    ASSERT_TRUE(found.ok());
    EXPECT_TRUE(found->empty());
}

// A still phone screen with a small counter on it, as a calculator's display
// or a typed line is: 40 x 60 of 590 x 1280 pixels, a new number every half
// second except while `stillFrom`..`stillTo`.
std::string counterMovie(const std::filesystem::path& movie, double stillFrom, double stillTo) {
    constexpr int w = 590, h = 1280, fps = 10;
    return fixtures::writeMovie(
        movie, {.width = w, .height = h, .fps = fps, .frames = 10 * fps, .keyInterval = 30,
                .paint = [=](int i, uint8_t* rgb, int stride) {
                    stripes(rgb, stride, w, h);
                    const double t = double(i) / fps;
                    const int shown = t >= stillFrom && t < stillTo ? int(stillFrom * 2) : int(t * 2);
                    const auto level = uint8_t(20 + shown % 3 * 100);  // no two numbers in a row alike
                    for (int y = 200; y < 260; ++y) std::memset(rgb + y * stride + 100 * 3, level, 40 * 3);
                }});
}

TEST(IdleDetection, ASmallCounterChangingIsNoPauseAndItsStillStretchIsOne) {
    fixtures::MediaFolder dir;
    ASSERT_EQ(counterMovie(dir / "counting.mov", 99, 99), "");
    auto counting = IdleDetection::find(movieFootage(dir / "counting.mov"), 0.8, {});
    ASSERT_TRUE(counting.ok()) << counting.error().description();
    EXPECT_TRUE(counting->empty()) << counting->front().start << " " << counting->front().end;

    ASSERT_EQ(counterMovie(dir / "resting.mov", 3, 8), "");
    auto resting = IdleDetection::find(movieFootage(dir / "resting.mov"), 0.8, {});
    ASSERT_TRUE(resting.ok()) << resting.error().description();
    ASSERT_EQ(resting->size(), 1u);
    EXPECT_NEAR((*resting)[0].start, 3, 0.15);  // the first frame after the last change
    EXPECT_NEAR((*resting)[0].end, 8, 0.05);
    EXPECT_NEAR((*resting)[0].duration(), 5, 0.15);
}

TEST(ScreenScans, FailWithoutPicturesAndWhenCancelled) {
    fixtures::MediaFolder dir;
    const auto sound = dir / "voice.wav";
    ASSERT_EQ(fixtures::writeSound(sound, {}), "");
    EXPECT_EQ(IdleDetection::find(movieFootage(sound), 0.8, {}).error().description(), "input has no video track");
    EXPECT_EQ(BlankDetection::find(movieFootage(sound), 0.08).error().description(), "input has no video track");
    EXPECT_EQ(ActivityDetection::find(movieFootage(sound)).error().description(), "input has no video track");

    const auto movie = dir / "long.mov";
    ASSERT_EQ(fixtures::writeMovie(movie, {.fps = 30, .frames = 30}), "");
    std::atomic<bool> cancel{false};
    int calls = 0;
    auto idle = IdleDetection::find(movieFootage(movie), 0.8, {}, [&](double) { cancel = ++calls == 3; }, &cancel);
    EXPECT_EQ(idle.error(), ExportError::cancelled());
    EXPECT_EQ(calls, 3);
    cancel = false, calls = 0;
    auto active = ActivityDetection::find(movieFootage(movie), [&](double) { cancel = ++calls == 3; }, &cancel);
    EXPECT_EQ(active.error(), ExportError::cancelled());
    EXPECT_EQ(calls, 3);
    cancel = true;
    EXPECT_EQ(BlankDetection::find(movieFootage(movie), 0.08, &cancel).error(), ExportError::cancelled());
}

TEST(BlankDetection, FindsABlackStretch) {
    fixtures::MediaFolder dir;
    const auto movie = dir / "launch.mov";  // 0.5 s of the app, 1 s black, 0.5 s of the app
    ASSERT_EQ(fixtures::writeMovie(movie, {.width = 64, .height = 128, .fps = 10, .frames = 20,
                                           .paint = [](int i, uint8_t* rgb, int stride) {
                                               if (i >= 5 && i < 15) fill(rgb, stride, 64, 128, 0);
                                               else stripes(rgb, stride, 64, 128);
                                           }}),
              "");
    auto found = BlankDetection::find(movieFootage(movie), 0.08);
    ASSERT_TRUE(found.ok()) << found.error().description();
    ASSERT_EQ(found->size(), 1u);
    EXPECT_NEAR((*found)[0].start, 0.5, 1e-3);
    EXPECT_NEAR((*found)[0].end, 1.5, 1e-3);
    auto longer = BlankDetection::find(movieFootage(movie), 1.1);
    ASSERT_TRUE(longer.ok());
    EXPECT_TRUE(longer->empty());
}

TEST(ActivityDetection, AMovingSquareIsASpotAFlashIsAScreenChange) {
    fixtures::MediaFolder dir;
    constexpr int W = 160, H = 240;
    const auto square = dir / "square.mov";
    // A 24-pixel square moving right 8 pixels a frame over frames 5 to 10.
    ASSERT_EQ(fixtures::writeMovie(square, {.width = W, .height = H, .fps = 10, .frames = 20, .bFrames = 0,
                                            .paint = [](int i, uint8_t* rgb, int stride) {
                                                fill(rgb, stride, W, H, 220);
                                                const int x0 = 8 * std::clamp(i, 5, 10);
                                                for (int y = 120; y < 144; ++y)
                                                    std::memset(rgb + y * stride + x0 * 3, 30, 24 * 3);
                                            }}),
              "");
    auto spot = ActivityDetection::find(movieFootage(square));
    ASSERT_TRUE(spot.ok()) << spot.error().description();
    ASSERT_EQ(spot->size(), 1u);
    const Activity& a = (*spot)[0];
    EXPECT_EQ(a.kind, Activity::Kind::spot);
    EXPECT_NEAR(a.start, 0.6, 1e-3);
    EXPECT_NEAR(a.end, 1.0, 1e-3);
    // The zoom holds the square's path (x 40 to 104 of 160, y 120 to 144 of 240).
    EXPECT_LE(a.rect[0], 40.0f / W);
    EXPECT_GE(a.rect[0] + a.rect[2], 104.0f / W);
    EXPECT_LE(a.rect[1], 120.0f / H);
    EXPECT_GE(a.rect[1] + a.rect[3], 144.0f / H);

    const auto flash = dir / "flash.mov";
    ASSERT_EQ(fixtures::writeMovie(flash, {.width = W, .height = H, .fps = 10, .frames = 20, .bFrames = 0,
                                           .paint = [](int i, uint8_t* rgb, int stride) {
                                               fill(rgb, stride, W, H, i == 10 || i == 11 ? 250 : 90);
                                           }}),
              "");
    auto screen = ActivityDetection::find(movieFootage(flash));
    ASSERT_TRUE(screen.ok());
    ASSERT_EQ(screen->size(), 1u);
    EXPECT_EQ((*screen)[0].kind, Activity::Kind::screen);
    EXPECT_NEAR((*screen)[0].start, 1.0, 1e-3);
    EXPECT_NEAR((*screen)[0].end, 1.2, 1e-3);
}

}  // namespace
