// Still, blank and active stretches found in small generated movies.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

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


// ---- takes that press keys and type, changing a few dozen pixels a time

struct TypingTake {
    int width = 0, height = 0, fps = 30, frames = 0;
    // Paints frame i of the take.
    std::function<void(int i, uint8_t* rgb, int stride)> paint;
    // The frames that differ from the one before them.
    std::vector<int> changes;
};

void paintBox(uint8_t* rgb, int stride, int x, int y, int w, int h, uint8_t level) {
    for (int r = y; r < y + h; ++r) std::memset(rgb + r * stride + x * 3, level, size_t(w) * 3);
}

// A thin glyph: the outline of a 6 x 10 box, 28 pixels.
void paintGlyph(uint8_t* rgb, int stride, int x, int y, uint8_t level) {
    paintBox(rgb, stride, x, y, 6, 1, level);
    paintBox(rgb, stride, x, y + 9, 6, 1, level);
    paintBox(rgb, stride, x, y, 1, 10, level);
    paintBox(rgb, stride, x + 5, y, 1, 10, level);
}

// A calculator on a phone screen: a white display over dark keys. A press
// lights the key's label (20 x 20 pixels, 40 levels brighter) for four
// frames and puts a digit, one stroke of 2 x 18 pixels, in the display; a
// digit may come without a lit key, as typing does.
TypingTake calculatorTake() {
    TypingTake take;
    take.width = 590, take.height = 1280, take.frames = 270;
    struct Press {
        int frame, key;
        bool lit;
    };
    const std::vector<Press> presses{{30, 5, true}, {45, 9, true}, {141, 14, true}, {215, 2, false}, {240, 7, true}};
    for (const Press& p : presses) {
        take.changes.push_back(p.frame);
        if (p.lit) take.changes.push_back(p.frame + 4);
    }
    std::sort(take.changes.begin(), take.changes.end());
    take.paint = [presses](int i, uint8_t* rgb, int stride) {
        fill(rgb, stride, 590, 1280, 16);
        paintBox(rgb, stride, 0, 0, 590, 420, 240);
        for (int k = 0; k < 20; ++k) paintBox(rgb, stride, 25 + k % 4 * 140, 560 + k / 4 * 140, 120, 120, 64);
        int shown = 0;
        for (const Press& p : presses) {
            if (i < p.frame) continue;
            paintBox(rgb, stride, 540 - 22 * shown++, 330, 2, 18, 20);
            if (p.lit && i < p.frame + 4) paintBox(rgb, stride, 75 + p.key % 4 * 140, 610 + p.key / 4 * 140, 20, 20, 104);
        }
    };
    return take;
}

// A terminal: a command typed a character every three frames, its output,
// then two wheel steps that move every line up by one, and a last character.
TypingTake terminalTake() {
    TypingTake take;
    take.width = 1280, take.height = 720, take.frames = 240;
    const std::vector<int> typed{30, 33, 36, 39, 42};
    const int output = 60, scrolls[] = {135, 180}, last = 220;
    for (int f : typed) take.changes.push_back(f);
    take.changes.insert(take.changes.end(), {output, scrolls[0], scrolls[1], last});
    take.paint = [=](int i, uint8_t* rgb, int stride) {
        fill(rgb, stride, 1280, 720, 16);
        const int up = (i >= scrolls[0]) + (i >= scrolls[1]);
        // Lines 0-19 of earlier output, the command on line 20, its answer on 21.
        auto line = [&](int n, int chars) {
            const int y = 20 + (n - up) * 18;
            if (y < 0 || y + 10 > 720) return;
            for (int c = 0; c < chars; ++c) paintGlyph(rgb, stride, 20 + c * 8, y, 200);
        };
        for (int n = 0; n < 20; ++n) line(n, 10 + n * 7 % 40);
        line(20, int(std::count_if(typed.begin(), typed.end(), [i](int f) { return i >= f; })) + (i >= last));
        if (i >= output) line(21, 30);
    };
    return take;
}

// A calculator's display typed at, keys seconds apart: its last digit, in a
// small font of 1-pixel strokes, turns from 9 into 8 (a stroke of 8 pixels
// added) and then into 0 (its middle bar of 5 taken away), nothing else
// changing; as in a real take, fewer pixels change than a caret has.
TypingTake displayTake() {
    TypingTake take;
    take.width = 590, take.height = 1280, take.frames = 240;
    const int eight = 60, zero = 180;
    take.changes = {eight, zero};
    take.paint = [=](int i, uint8_t* rgb, int stride) {
        fill(rgb, stride, 590, 1280, 16);
        paintBox(rgb, stride, 0, 0, 590, 420, 240);
        const int x = 540, y = 330;
        paintBox(rgb, stride, x, y, 7, 1, 20);       // top
        paintBox(rgb, stride, x + 6, y, 1, 16, 20);  // right
        paintBox(rgb, stride, x, y + 15, 7, 1, 20);  // bottom
        paintBox(rgb, stride, x, y, 1, 8, 20);       // upper left
        if (i < zero) paintBox(rgb, stride, x + 1, y + 7, 5, 1, 20);  // middle
        if (i >= eight) paintBox(rgb, stride, x, y + 8, 1, 8, 20);    // lower left
    };
    return take;
}

// Every frame that changes what the screen shows survives the first pass's
// cut (pauses found at 0.8 s, each shortened to 1 s), while the still
// stretches between the presses are still cut.
TEST(IdleDetection, EveryVisibleChangeOfATakeThatPressesKeysAndTypesIsKept) {
    fixtures::MediaFolder dir;
    for (const auto& [name, take] : {std::pair{"calculator.mov", calculatorTake()}, std::pair{"terminal.mov", terminalTake()},
                                     std::pair{"display.mov", displayTake()}}) {
        SCOPED_TRACE(name);
        const auto movie = dir / name;
        ASSERT_EQ(fixtures::writeMovie(movie, {.width = take.width, .height = take.height, .fps = take.fps,
                                               .frames = take.frames, .keyInterval = 30, .paint = take.paint}),
                  "");
        const double duration = double(take.frames) / take.fps;
        auto found = IdleDetection::find(movieFootage(movie), 0.8, {});
        ASSERT_TRUE(found.ok()) << found.error().description();
        const auto cuts = IdleDetection::cuts(*found, 1.0, duration);
        for (int f : take.changes) {
            const double shown = (f + 0.5) / take.fps;  // the middle of the changed frame
            for (const Pause& c : cuts)
                EXPECT_FALSE(c.start < shown && shown < c.end)
                    << "frame " << f << " (" << shown << " s) cut with " << c.start << "-" << c.end;
        }
        // Stillness of more than 2 s between changes is still found and cut.
        int longStills = 0;
        for (size_t k = 0; k + 1 < take.changes.size(); ++k) {
            const double from = double(take.changes[k]) / take.fps, to = double(take.changes[k + 1]) / take.fps;
            if (to - from < 2) continue;
            ++longStills;
            EXPECT_TRUE(std::any_of(cuts.begin(), cuts.end(), [&](const Pause& c) {
                return c.start >= from && c.end <= to + 1.0 / take.fps;
            })) << "nothing cut between " << from << " and " << to;
        }
        EXPECT_GE(longStills, 1);
    }
}

}  // namespace
