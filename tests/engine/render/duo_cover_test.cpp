// The foldable's cover screen: what it shows and how its meshes are keyed.
#include <gtest/gtest.h>

#include "engine/render/DeviceLayers.h"

namespace duo_cover_test {

using namespace engine;
using render::CoverSource;

namespace {

SceneStore foldable() {
    SceneStore s;
    s.width = 1280;
    s.height = 720;
    s.screen_aspect = 0.9f;
    s.crop = {0.1f, 0.0f, 0.8f, 1.0f};
    s.style.device_size = DeviceSize::duo;
    s.style.duo_fold_deg = 0;  // closed: the cover screen is awake
    s.refresh_dims();
    return s;
}

Globals frame_of(const SceneStore& s, double t) { return s.scene_state_for(t, s.aspect()).globals; }

}  // namespace

TEST(DuoCover, WithoutACoverRecordingItShowsThePrimaryCrop) {
    SceneStore s = foldable();
    s.touches = {touch::TouchTrack{{{0.5, 0.5f, 0.5f}, {0.6, 0.5f, 0.5f}}}};
    s.style.ripple_size = 1;
    const Globals frame = frame_of(s, 0.5);
    const Globals g = render::cover_globals(s, frame, 0.5, std::nullopt);
    // Source 0.8 x 0.9 / 1 = 0.72 wide against a cover 0.6824687 wide: the sides are cut.
    EXPECT_FLOAT_EQ(g.screen_uv.x, 0.8f * 0.6824687f / 0.72f);
    EXPECT_FLOAT_EQ(g.screen_uv.y, 1.0f);
    EXPECT_FLOAT_EQ(g.screen_uv.z, 0.1f + 0.4f - 0.5f);
    EXPECT_EQ(g.shadow.y, frame.shadow.y);
    EXPECT_EQ(g.style.y, 0);  // closed: awake
    EXPECT_EQ(g.style.z, 0);
    EXPECT_EQ(g.bg_params.w, 0);
    EXPECT_EQ(g.touch_params.z, frame.touch_params.z);
}

TEST(DuoCover, ACoverRecordingIsShownWholeWithoutMarks) {
    SceneStore s = foldable();
    s.censors = {{0.1f, 0.1f, 0.2f, 0.2f, 0, 10}};
    const Globals frame = frame_of(s, 0.5);
    ASSERT_EQ(frame.censor_params.x, 1);
    const Globals g = render::cover_globals(s, frame, 0.5, CoverSource{1.0f, 3});
    EXPECT_FLOAT_EQ(g.screen_uv.x, 0.6824687f);  // a square recording loses its sides
    EXPECT_FLOAT_EQ(g.screen_uv.y, 1.0f);
    EXPECT_FLOAT_EQ(g.screen_uv.z, 0.0f);
    EXPECT_EQ(g.shadow.y, 3);
    EXPECT_EQ(g.censor_params.x, 0);
    EXPECT_EQ(g.touch_params.z, 0);

    // A tall one keeps its width and loses top and bottom.
    const Globals tall = render::cover_globals(s, frame, 0.5, CoverSource{0.5f, 0});
    EXPECT_FLOAT_EQ(tall.screen_uv.x, 1.0f);
    EXPECT_FLOAT_EQ(tall.screen_uv.y, 0.5f / 0.6824687f);
}

TEST(DuoCover, OpenFlatTheCoverSleeps) {
    SceneStore s = foldable();
    s.style.duo_fold_deg = 180;
    const Globals g = render::cover_globals(s, frame_of(s, 0.5), 0.5, std::nullopt);
    EXPECT_EQ(g.style.y, 1);
}

TEST(DuoCover, MeshKeyIgnoresChangesBelowItsSteps) {
    const Style style;
    duo::FoldState a = duo::state_at(duo::Foldcast::open, {}, 90, 0);
    duo::FoldState b = a;
    b.fold_deg += 0.01f;
    b.orient.x += 0.0001f;
    EXPECT_EQ(render::duo_key(a, style), render::duo_key(b, style));
    b.fold_deg += 0.1f;
    EXPECT_NE(render::duo_key(a, style), render::duo_key(b, style));
    Style logo = style;
    logo.device_logo = !style.device_logo;
    EXPECT_NE(render::duo_key(a, style), render::duo_key(a, logo));
}

}  // namespace duo_cover_test
