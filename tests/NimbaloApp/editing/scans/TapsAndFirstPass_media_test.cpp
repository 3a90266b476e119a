// A recording made here with twelve drawn taps, two still stretches and a
// blank screen, loaded into a window: the touch-dot detector finds the taps,
// and the first pass shortens the pauses, cuts the blank and directs.
#include <gtest/gtest.h>

#include "../EditingRig.h"
#include "../loading/LoadFakes.h"
#include "support/MediaFixtures.h"
#include "support/TouchFrames.h"

namespace nimbalo {
namespace {

using test::LoadRig;

// 8 s at 30 frames a second, 160 x 240; times below are frame numbers.
constexpr int kFps = 30;
constexpr int kFrames = 240;
constexpr int kWidth = 160;
constexpr int kHeight = 240;
// Each tap's dot shows for 4 frames; taps are 9 frames apart.
constexpr int kTapFrames = 4;
constexpr int kTapStarts[] = {12, 21, 30, 39, 48, 57, 111, 120, 129, 160, 169, 178};
// The screen stands still between the sixth and seventh taps and after the
// last one until the screen changes; it is blank (black) in between.
constexpr int kStill1[] = {61, 111};
constexpr int kBlank[] = {138, 153};
constexpr int kChange = 230;
constexpr int kStill2[] = {182, kChange};

std::pair<float, float> tapPoint(size_t i) { return {0.3f + 0.2f * float(i % 3), 0.3f + 0.15f * float(i / 3)}; }

double at(int frame) { return double(frame) / kFps; }

std::string writeRecording(const std::filesystem::path& file) {
    fixtures::MovieSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.fps = kFps;
    spec.frames = kFrames;
    spec.bFrames = 0;
    spec.paint = [](int i, uint8_t* rgb, int stride) {
        touchframes::Frame f = touchframes::screen(kWidth, kHeight, i >= kChange ? 1 : 0);
        if (i >= kBlank[0] && i < kBlank[1]) f.rect(0, 0, kWidth, kHeight, 0, 0, 0);
        for (size_t k = 0; k < std::size(kTapStarts); ++k) {
            if (i < kTapStarts[k] || i >= kTapStarts[k] + kTapFrames) continue;
            const auto [x, y] = tapPoint(k);
            touchframes::dot(f, x * kWidth, y * kHeight, 8);
        }
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint8_t* p = f.bgra.data() + (size_t(y) * kWidth + size_t(x)) * 4;
                uint8_t* q = rgb + y * stride + x * 3;
                q[0] = p[2], q[1] = p[1], q[2] = p[0];
            }
    };
    return fixtures::writeMovie(file, spec);
}

struct TapsRig : LoadRig {
    fixtures::MediaFolder folder;
    std::filesystem::path movie = folder / "Taps.mov";
    test::FakeIdleDetector idle;
    test::FakeBlanks blanks;
    test::FakeDirector director;

    explicit TapsRig(bool firstPass) {
        EXPECT_EQ(writeRecording(movie), "");
        defaults->set("firstPassOnOpen", firstPass);
        f().scans.ports().tapScan = &Scans::touchTapScan();  // the real detector on the real movie
        // No pause or blank finder and no director exist here yet: these
        // answer what the movie was drawn with.
        f().timing.setIdleDetector(&idle);
        idle.result = std::vector<ostrel::Pause>{{at(kStill1[0]), at(kStill1[1])}, {at(kStill2[0]), at(kStill2[1])}};
        f().recording.ports().blanks = &blanks;
        blanks.found = {{at(kBlank[0]), at(kBlank[1])}};
        f().recording.ports().director = &director;
    }

    // Loads the movie; the scan's blocking work runs inline, so it has
    // ended once the load's turns have run.
    bool load() {
        loading().loadMedia(movie);
        finish();
        return !f().scans.detectingTaps();
    }
};

TEST(TapsFound, TwelveDrawnTapsBecomeRipplesOfTheStartingState) {
    TapsRig rig(false);
    ASSERT_TRUE(rig.load());
    auto& m = rig.m();
    Scans& scans = rig.f().scans;
    EXPECT_EQ(scans.tapStatus(), "Found 12 taps in the recording. Ripples added.");
    const auto& tracks = m.touches().tracks;
    ASSERT_EQ(tracks.size(), std::size(kTapStarts));
    for (size_t k = 0; k < tracks.size(); ++k) {
        ASSERT_FALSE(tracks[k].points.empty());
        const auto& first = tracks[k].points.front();
        const auto [x, y] = tapPoint(k);
        EXPECT_NEAR(first.t, at(kTapStarts[k]), 0.04) << k;
        EXPECT_NEAR(first.x, x, 0.03) << k;
        EXPECT_NEAR(first.y, y, 0.03) << k;
    }
    EXPECT_EQ(m.touches().source, ostrel::TouchSource::detected);
    EXPECT_TRUE(m.style().hideIndicators);
    EXPECT_EQ(m.history().size(), 1u);  // the touches joined the loaded state
    EXPECT_FALSE(scans.directedSummary());
    EXPECT_EQ(rig.idle.searches, 0);
}

TEST(FirstPassOnOpen, ShortensBothPausesCutsTheBlankAndDirects) {
    TapsRig rig(true);
    ASSERT_TRUE(rig.load());
    auto& m = rig.m();
    Scans& scans = rig.f().scans;
    EXPECT_EQ(scans.tapStatus(), "Found 12 taps in the recording. Ripples added.");
    EXPECT_EQ(scans.directedSummary(),
              std::optional<std::string>("Shortened 2 pauses and cut 1 blank screen and directed the camera"));
    // The pause search was split at the detected taps.
    ASSERT_EQ(rig.idle.lastBreaks.size(), std::size(kTapStarts));
    for (size_t k = 0; k < std::size(kTapStarts); ++k) EXPECT_NEAR(rig.idle.lastBreaks[k], at(kTapStarts[k]), 0.04);
    EXPECT_DOUBLE_EQ(rig.idle.lastMinPause, 0.8);
    EXPECT_EQ(rig.blanks.leastAsked, std::optional<double>(0.08));
    // Each pause keeps 1 s, the blank goes.
    const double still1 = at(kStill1[1]) - at(kStill1[0]), still2 = at(kStill2[1]) - at(kStill2[0]);
    const double blank = at(kBlank[1]) - at(kBlank[0]);
    ASSERT_TRUE(m.edits());
    EXPECT_NEAR(m.edits()->duration(), at(kFrames) - (still1 - 1) - (still2 - 1) - blank, 0.01);
    EXPECT_EQ(m.undoTitle(), "Undo Automatic Edit");
    scans.undoFirstPass();
    EXPECT_FALSE(m.edits());
    EXPECT_EQ(m.touches().tracks.size(), std::size(kTapStarts));
}

}  // namespace
}  // namespace nimbalo
