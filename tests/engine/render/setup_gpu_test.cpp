// The engine's set-up routines on a GPU: what each rebuilds (and what it
// leaves alone), device models and their pictures, the light, the stage
// mesh and the overlay layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/envmap/Studio.h"
#include "engine/extra/ExtraFit.h"
#include "engine/render/Engine.h"
#include "support/DeviceMemory.h"
#include "support/GpuTest.h"

namespace setup_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

class SetupGpu : public GpuTest {
protected:
    std::unique_ptr<Engine> make(ScreenCrop crop = {}, Style style = {}) {
        EngineConfig c;
        c.width = 48;
        c.height = 32;
        c.screen_aspect = 0.5f;
        c.crop = crop;
        c.style = style;
        c.preset = motion::Preset::Static;
        auto e = Engine::with_device(device(), std::move(c));
        EXPECT_TRUE(e.ok());
        return e.ok() ? std::move(*e) : nullptr;
    }
};

// A flat model of a 40 x 80 frame picture with a hole.
std::shared_ptr<const model::DeviceModel> frame_model() {
    std::vector<uint8_t> rgba(40 * 80 * 4, 200);
    auto m = model::DeviceModel::from_bezel(40, 80, std::move(rgba), {4, 4, 32, 72}, 3);
    EXPECT_TRUE(m.ok());
    return std::make_shared<const model::DeviceModel>(std::move(m).value());
}

const void* id(const Buffer& b) { return b.state().get(); }

overlay::OverlayLayer picture_layer(uint32_t w, uint32_t h, size_t bytes) {
    overlay::OverlayLayer l;
    l.width = w;
    l.height = h;
    l.rgba = std::vector<uint8_t>(bytes, 255);
    l.size = 0.2f;
    l.start = 0;
    l.end = 10;
    return l;
}

}  // namespace

TEST_F(SetupGpu, ModelSwapsFitTheCropAndComeBackExactly) {
    const ScreenCrop crop{0.1f, 0.2f, 0.5f, 0.6f};
    auto e = make(crop);
    ASSERT_TRUE(e);
    const auto procedural_dims = e->scene().dims;
    const auto m = frame_model();
    e->set_device_model(m);
    ASSERT_TRUE(e->setup().picture);
    EXPECT_EQ(e->setup().model, m);
    EXPECT_EQ(e->scene().screen_aspect, m->screen_aspect);
    EXPECT_EQ(e->scene().crop, extra::fit_crop(crop, 0.5f, m->screen_aspect));
    EXPECT_EQ(e->scene().dims, m->dims);

    // The same shared model again: nothing is made anew.
    const auto* picture = e->setup().picture->picture_view.state().get();
    const void* body = id(e->body_mesh().vertices);
    e->set_device_model(m);
    EXPECT_EQ(e->setup().picture->picture_view.state().get(), picture);
    EXPECT_EQ(id(e->body_mesh().vertices), body);

    e->set_device_model(nullptr);
    EXPECT_EQ(e->scene().crop, crop);
    EXPECT_EQ(e->scene().screen_aspect, 0.5f);
    EXPECT_EQ(e->scene().dims, procedural_dims);
    EXPECT_FALSE(e->setup().picture);
    EXPECT_FALSE(e->scene().has_model);
    EXPECT_NE(id(e->body_mesh().vertices), body);
}

TEST_F(SetupGpu, PictureHasAFullMipChainAndItsOutline) {
    auto e = make();
    ASSERT_TRUE(e);
    e->set_device_model(frame_model());
    const GpuPicture& p = *e->setup().picture;
    EXPECT_EQ(p.levels, 7u);  // 40 x 80 down to 1 x 1
    EXPECT_EQ(p.picture_view.texture().mip_level_count(), 7u);
    EXPECT_EQ(p.picture_view.texture().label(), "device picture");
    EXPECT_EQ(p.outline_view.texture().label(), "device picture outline");
    EXPECT_EQ(p.picture.label(), "device picture");
    EXPECT_EQ(p.outline.label(), "device picture outline");
}

TEST_F(SetupGpu, PictureLargerThanTheGpuTakesIsScaledDown) {
    const uint32_t limit = device().adapter_info().max_texture_dimension_2d;
    model::DeviceModel m = *frame_model();
    m.picture->size = {limit + 100, 2};
    m.picture->rgba.assign(uint64_t(limit + 100) * 2 * 4, 90);
    m.picture->outline.width = limit + 7;
    m.picture->outline.height = 1;
    m.picture->outline.values.assign(limit + 7, 1.0f);
    auto e = make();
    ASSERT_TRUE(e);
    e->set_device_model(std::make_shared<const model::DeviceModel>(std::move(m)));
    ASSERT_TRUE(e->setup().picture);
    EXPECT_LE(e->setup().picture->picture_view.size().width, limit);
    EXPECT_LE(e->setup().picture->outline_view.size().width, limit);
}

TEST_F(SetupGpu, StyleRebuildsOnlyWhatItChanges) {
    Style st;
    st.stage = Stage::oak;
    auto e = make({}, st);
    ASSERT_TRUE(e);
    const void* body = id(e->body_mesh().vertices);
    const void* stage = id(e->stage_mesh().vertices);

    Style colours = e->scene().style;
    colours.clay_color = {1, 0, 0};
    colours.bg_blend_opacity = 0.9f;
    colours.duo_fold_deg += 0.0005f;
    e->set_style(colours);
    EXPECT_EQ(id(e->body_mesh().vertices), body);
    EXPECT_EQ(id(e->stage_mesh().vertices), stage);
    EXPECT_EQ(e->scene().style, colours);

    Style black = colours;
    black.device_color = DeviceColor::black;
    e->set_style(black);
    EXPECT_NE(id(e->body_mesh().vertices), body);
    EXPECT_EQ(id(e->stage_mesh().vertices), stage);

    Style tablet = black;
    tablet.device_size = DeviceSize::laptop;
    e->set_style(tablet);
    EXPECT_TRUE(e->scene().dims.laptop);  // the dimensions follow the new body
    EXPECT_NE(id(e->stage_mesh().vertices), stage);  // and the stage's support with them
}

TEST_F(SetupGpu, ModelMeshesStayThroughGeometryChanges) {
    auto e = make();
    ASSERT_TRUE(e);
    const auto m = frame_model();
    e->set_device_model(m);
    const void* body = id(e->body_mesh().vertices);
    Style s = e->scene().style;
    s.device_size = DeviceSize::proMax;
    e->set_style(s);
    EXPECT_EQ(id(e->body_mesh().vertices), body);
    EXPECT_EQ(e->scene().dims, m->dims);
}

TEST_F(SetupGpu, StageMeshFollowsItsKeyOnly) {
    Style st;
    st.stage = Stage::walnut;
    auto e = make({}, st);
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->setup().stage_key);
    EXPECT_TRUE(e->setup().stage_key->mat);
    EXPECT_GT(e->stage_mesh().index_count, 0u);
    const void* stage = id(e->stage_mesh().vertices);
    e->set_primary_placement(0.00001f, 0.3f, 0.2f, 1.5f);  // x moves less than a thousandth
    EXPECT_EQ(id(e->stage_mesh().vertices), stage);
    EXPECT_EQ(e->scene().placement, (Placement{0.00001f, 0.3f, 0.2f, 1.5f}));
    e->set_primary_placement(0.4f, 0, 0, 1);
    EXPECT_NE(id(e->stage_mesh().vertices), stage);
    stage = id(e->stage_mesh().vertices);
    st.stage_prop_mask = 2;
    e->set_style(st);
    EXPECT_NE(id(e->stage_mesh().vertices), stage);
}

TEST_F(SetupGpu, EnvironmentMapHoldsTheLightUntilCleared) {
    auto e = make();
    ASSERT_TRUE(e);
    Style ring = e->scene().style;
    ring.studio = Studio::ring;
    e->set_style(ring);
    EXPECT_EQ(e->setup().studio, Studio::ring);

    const std::vector<uint8_t> grey(2 * 2 * 4, 128);
    e->set_environment_hdr(std::make_shared<const envmap::EnvMap>(envmap::from_srgb8(2, 2, grey).value()));
    EXPECT_TRUE(e->scene().custom_env);
    Style soft = ring;
    soft.studio = Studio::soft;
    e->set_style(soft);
    EXPECT_EQ(e->setup().studio, Studio::ring);  // stored, not lit
    EXPECT_EQ(e->scene().style.studio, Studio::soft);

    e->set_environment_hdr(nullptr);
    EXPECT_FALSE(e->scene().custom_env);
    EXPECT_FALSE(e->setup().hdr);
    EXPECT_EQ(e->setup().studio, Studio::soft);
}

TEST_F(SetupGpu, OverlaysDropUnusablePicturesAndReplaceTheRest) {
    auto e = make();
    ASSERT_TRUE(e);
    std::vector<overlay::OverlayLayer> layers{picture_layer(4, 2, 32), picture_layer(0, 2, 0),
                                              picture_layer(4, 2, 28), picture_layer(2, 2, 16)};
    layers[3].pieces = {{0, 0, 0.5f, 1, 0, 0, 0}, {0.5f, 0, 0.5f, 1, 1, 0, 0}};
    layers[3].start = 6;  // shows from 6 s on
    e->set_overlays(std::move(layers));
    ASSERT_EQ(e->setup().overlays.size(), 2u);
    // Nothing on the GPU until a frame shows it, then only what it shows.
    EXPECT_FALSE(e->setup().overlays[0].draw || e->setup().overlays[1].draw);
    EXPECT_EQ(e->update_overlays(5), (std::vector<bool>{true, false}));
    ASSERT_TRUE(e->setup().overlays[0].draw);
    EXPECT_EQ(e->setup().overlays[0].draw->groups.size(), 1u);  // no pieces: one covering the picture
    EXPECT_FALSE(e->setup().overlays[1].draw);
    EXPECT_EQ(e->update_overlays(7), (std::vector<bool>{true, true}));
    ASSERT_TRUE(e->setup().overlays[1].draw);
    EXPECT_EQ(e->setup().overlays[1].draw->groups.size(), 2u);
    EXPECT_EQ(e->update_overlays(10), (std::vector<bool>{false, false}));
    EXPECT_FALSE(e->setup().overlays[0].draw || e->setup().overlays[1].draw);  // let go once no frame shows them
    e->set_overlays({});
    EXPECT_TRUE(e->setup().overlays.empty());
    EXPECT_TRUE(e->update_overlays(5).empty());
}

TEST_F(SetupGpu, LayersHandedAgainAndAgainHoldDeviceMemoryOnlyForWhatAFrameShows) {
    if (device().adapter_info().kind != AdapterKind::Cpu) GTEST_SKIP() << "device memory is read on the software renderer";
    auto e = make();
    ASSERT_TRUE(e);
    // 24 pictures of 128 kB a push, as a preview hands each renderer around
    // its frame, one of them shown at 1 s; the bytes are shared, as handed.
    std::vector<overlay::OverlayLayer> layers;
    for (int i = 0; i < 24; ++i) {
        overlay::OverlayLayer l = picture_layer(256, 128, 256 * 128 * 4);
        l.start = 0.5 + i;
        l.end = 1.5 + i;
        layers.push_back(std::move(l));
    }
    (void)e->update_overlays(1);
    ASSERT_TRUE(device().queue().wait().ok());
    const double before = device_memory::resident_mb();
    // 120 MB of pictures handed to a renderer that never draws (a lighter one
    // of a paused preview), then to one that draws each push.
    for (int push = 0; push < 40; ++push) e->set_overlays(layers);
    const double idle = device_memory::resident_mb() - before;
    for (int push = 0; push < 40; ++push) {
        e->set_overlays(layers);
        const std::vector<bool> drawn = e->update_overlays(1);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), 1);
    }
    ASSERT_TRUE(device().queue().wait().ok());
    const double drawing = device_memory::resident_mb() - before;
    EXPECT_LT(idle, 16.0);
    EXPECT_LT(drawing, 16.0);
}

TEST_F(SetupGpu, FoldMarkersReframeOnlyTheFoldable) {
    auto phone = make();
    ASSERT_TRUE(phone);
    const auto dims = phone->scene().dims;
    const std::vector<duo::FoldMarker> markers{{1, 0.5, 90, duo::Foldcast::tent, false}};
    phone->set_fold_markers(markers);
    EXPECT_EQ(phone->scene().fold_markers, markers);
    EXPECT_EQ(phone->scene().dims, dims);

    Style duo_style;
    duo_style.device_size = DeviceSize::duo;
    auto duo = make({}, duo_style);
    ASSERT_TRUE(duo);
    const auto open = duo->scene().dims;
    duo->set_fold_markers(markers);
    EXPECT_EQ(duo->scene().dims, framing_dims(duo_style, 0.5f, markers));
    EXPECT_NE(duo->scene().dims, open);
}

TEST_F(SetupGpu, AnchoredLayersHideWhenTheScreenTurnsAwayOrTheDeviceIsHidden) {
    auto e = make();
    ASSERT_TRUE(e);
    overlay::OverlayLayer anchored = picture_layer(4, 2, 32);
    anchored.anchor = std::array<float, 2>{0.5f, 0.5f};
    overlay::OverlayLayer free = picture_layer(4, 2, 32);
    free.x = 0.2f;
    free.y = 0.2f;
    overlay::OverlayLayer line = picture_layer(4, 2, 32);  // a leader line from a corner to the anchored layer
    line.x = 0.05f;
    line.y = 0.05f;
    line.line_to = 0;
    e->set_overlays({anchored, free, line});
    EXPECT_EQ(e->update_overlays(1), (std::vector<bool>{true, true, true}));

    Style away = e->scene().style;
    away.device_yaw_deg = 180;
    e->set_style(away);
    EXPECT_EQ(e->update_overlays(1), (std::vector<bool>{false, true, false}));

    e->set_style(Style{});
    e->set_primary_visible_end(0.5);
    EXPECT_EQ(e->update_overlays(1), (std::vector<bool>{false, true, false}));
}

}  // namespace setup_gpu_test
