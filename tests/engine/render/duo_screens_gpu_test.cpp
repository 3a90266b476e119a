// The foldable drawn from its own geometry: open it shows the recording on
// its inner screen, closed its cover screen shows the cover recording.
#include "stage_fixture.h"

namespace duo_screens_gpu_test {

using namespace stage_test;

namespace {

class DuoGpu : public SceneGpu {
protected:
    std::unique_ptr<Engine> foldable(float fold_deg) {
        EngineConfig c = config();
        c.screen_aspect = 0.9f;
        c.style.device_size = DeviceSize::duo;
        c.style.duo_fold_deg = fold_deg;
        return make(c);
    }
};

}  // namespace

TEST_F(DuoGpu, OpenAndClosedDiffer) {
    auto e = foldable(180);
    ASSERT_TRUE(e);
    const Texture red = solid(255, 0, 0), yellow = solid(255, 255, 0);
    const Shot open = draw(*e, 0.5, red, yellow);
    EXPECT_TRUE(mostly_red(open.at_fraction(0.5f, 0.5f)));

    Style closed = e->scene().style;
    closed.duo_fold_deg = 0;
    e->set_style(closed);
    const Shot shut = draw(*e, 0.5, red, yellow);
    const Rgb8 cover = shut.at_fraction(0.5f, 0.5f);
    EXPECT_GT(cover.r, 200);
    EXPECT_GT(cover.g, 200);
    EXPECT_LT(cover.b, 80);
    EXPECT_GT(open.differing(shut), kW * kH / 8);
}

TEST_F(DuoGpu, WithoutACoverRecordingTheCoverShowsThePrimaryOne) {
    auto e = foldable(0);
    ASSERT_TRUE(e);
    const Texture green = solid(0, 255, 0);
    const Shot shut = draw(*e, 0.5, green);
    EXPECT_TRUE(mostly_green(shut.at_fraction(0.5f, 0.5f)));
}

TEST_F(DuoGpu, ScreensFallingAsleepMidFoldAreDrawnSoftened) {
    auto e = foldable(180);
    ASSERT_TRUE(e);
    const std::vector<duo::FoldMarker> markers{{0, 2.0, 0, duo::Foldcast::open, false}};
    e->set_fold_markers(markers);
    // A time at which a screen is between awake and off.
    double mid = -1;
    for (double t = 0; t <= 2.0 && mid < 0; t += 0.05) {
        const duo::ScreenSleep s = duo::screens_at(duo::Foldcast::open, markers, 180, t);
        for (float v : {s.first_half, s.second_half, s.outer}) {
            if (v > 0.1f && v < 0.9f) mid = t;
        }
    }
    ASSERT_GE(mid, 0);
    const Texture red = solid(255, 0, 0), yellow = solid(255, 255, 0);
    const Shot folding = draw(*e, mid, red, yellow);
    const Shot shut = draw(*e, 3.0, red, yellow);
    EXPECT_GT(folding.differing(shut), 20u);
}

}  // namespace duo_screens_gpu_test
