// Flat device models of frame pictures: checks and their texts, the slab's
// shape, placement and dimensions, and the silhouette's distance field.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/frames/FramePicture.h"
#include "engine/model/BezelShape.h"
#include "engine/model/DeviceModel.h"
#include "engine/model/Distances.h"
#include "support/MeshCheck.h"

namespace from_bezel_test {

namespace {

using engine::model::DeviceModel;
using engine::model::ModelErrorKind;

// A w x h picture: transparent, with an opaque rectangle [x0, x1) x [y0, y1).
std::vector<uint8_t> picture(uint32_t w, uint32_t h, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    std::vector<uint8_t> px(size_t{w} * h * 4, 0);
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x)
            for (int c = 0; c < 4; ++c) px[(size_t{y} * w + x) * 4 + c] = 200;
    return px;
}

// The outline value of the cell holding the model point (x, y).
float outline_at(const engine::model::Outline& o, float x, float y) {
    const float cell = (o.rect[2] - o.rect[0]) / static_cast<float>(o.width);
    const auto i = static_cast<uint32_t>((x - o.rect[0]) / cell);
    const auto j = static_cast<uint32_t>((o.rect[3] - y) / cell);
    return o.values[size_t{j} * o.width + i];
}

TEST(ModelFromBezel, SizeAndHoleRefusalsHaveTheirTexts) {
    struct Case {
        uint32_t w, h;
        size_t bytes;
        std::array<float, 4> hole;
        ModelErrorKind kind;
        std::string text;
    };
    const float nan = std::nanf("");
    const std::vector<Case> cases{
        {10, 10, 399, {1, 1, 4, 4}, ModelErrorKind::bad_picture_size, "bezel picture: 10\u00D710 with 399 bytes"},
        {0, 10, 0, {1, 1, 4, 4}, ModelErrorKind::bad_picture_size, "bezel picture: 0\u00D710 with 0 bytes"},
        {1350, 2760, 1350 * 2760 * 4, {72, 69, 1, 2622}, ModelErrorKind::bad_hole,
         "bezel hole [72.0, 69.0, 1.0, 2622.0] doesn't fit a 1350\u00D72760 picture"},
        {10, 10, 400, {5, 1, 5.5f, 4}, ModelErrorKind::bad_hole,
         "bezel hole [5.0, 1.0, 5.5, 4.0] doesn't fit a 10\u00D710 picture"},
        {10, 10, 400, {-0.5f, 1, 4, 4}, ModelErrorKind::bad_hole,
         "bezel hole [-0.5, 1.0, 4.0, 4.0] doesn't fit a 10\u00D710 picture"},
        {10, 10, 400, {nan, 1, 4, 4}, ModelErrorKind::bad_hole,
         "bezel hole [NaN, 1.0, 4.0, 4.0] doesn't fit a 10\u00D710 picture"},
        {4001, 100, 4001 * 100 * 4, {10, 10, 50, 50}, ModelErrorKind::picture_too_wide,
         "bezel picture: 4001\u00D7100 is more than 40 times as wide as it is tall; its shadow outline cannot be made"},
    };
    for (const Case& c : cases) {
        auto r = DeviceModel::from_bezel(c.w, c.h, std::vector<uint8_t>(c.bytes), c.hole, 10);
        ASSERT_FALSE(r) << c.text;
        EXPECT_EQ(r.error().kind, c.kind);
        EXPECT_EQ(r.error().text, c.text);
    }
    // A hole exactly the size of the picture fits.
    EXPECT_TRUE(DeviceModel::from_bezel(10, 10, std::vector<uint8_t>(400), {0, 0, 10, 10}, 0));
}

TEST(ModelFromBezel, SlabShapeFollowsTheHoleAndCorner) {
    const engine::model::BezelShape phone = engine::model::bezel_shape(1206, 2622, 188);
    EXPECT_NEAR(phone.aspect, 0.45995f, 1e-5f);
    EXPECT_NEAR(phone.corner, 0.1362f, 1e-4f);
    EXPECT_EQ(engine::model::bezel_shape(100, 200, 0).corner, 0.002f);
    EXPECT_EQ(engine::model::bezel_shape(100, 200, 1000).corner, 0.5f);  // 2 x min(a, 1) x 0.5
    EXPECT_EQ(engine::model::bezel_shape(300, 200, 1000).corner, 1.0f);
    EXPECT_EQ(engine::model::bezel_shape(2, 100, 0).aspect, 0.05f);
    EXPECT_EQ(engine::model::bezel_shape(100, 200, std::nanf("")).corner, 0.002f);
}

// 60 x 100 picture: a device [10, 50) x [5, 95) with a 30 x 70 hole at (15, 15).
TEST(ModelFromBezel, PictureIsPlacedAroundTheScreen) {
    const std::vector<uint8_t> px = picture(60, 100, 10, 5, 50, 95);
    auto r = DeviceModel::from_bezel(60, 100, px, {15, 15, 30, 70}, 6);
    ASSERT_TRUE(r) << r.error().text;
    const DeviceModel& m = *r;
    ASSERT_TRUE(m.picture);
    const engine::model::BezelPicture& p = *m.picture;
    EXPECT_EQ(p.rgba, px);
    EXPECT_EQ(p.size, (std::array<uint32_t, 2>{60, 100}));
    // k = 0.02, hole centre (30, 50): the picture spans 1.2 by 2 around it.
    EXPECT_FLOAT_EQ(p.rect[0], -0.6f);
    EXPECT_FLOAT_EQ(p.rect[1], -1.0f);
    EXPECT_FLOAT_EQ(p.rect[2], 0.6f);
    EXPECT_FLOAT_EQ(p.rect[3], 1.0f);
    EXPECT_FLOAT_EQ(p.depth, 0.0048f * 0.7f + 0.0015f);

    const engine::mesh::PhoneDims& d = m.dims;
    EXPECT_FLOAT_EQ(d.half_w, 0.6f);
    EXPECT_FLOAT_EQ(d.half_h, 1.0f);
    EXPECT_FLOAT_EQ(d.corner_r, 0.12f);
    EXPECT_FLOAT_EQ(d.half_depth, 0.0028f);
    EXPECT_EQ(d.edge_r, 0.0f);
    EXPECT_FLOAT_EQ(d.bezel, 0.3f);
    EXPECT_FLOAT_EQ(d.screen_half_w, 0.3f);
    EXPECT_FLOAT_EQ(d.screen_half_h, 0.7f);
    EXPECT_FLOAT_EQ(d.screen_z, 0.0048f * 0.7f);
    EXPECT_FLOAT_EQ(d.centre_y, 0.0f);
    EXPECT_TRUE(d.flat);
    EXPECT_FALSE(d.laptop);
    EXPECT_FLOAT_EQ(m.screen_aspect, 30.0f / 70.0f);

    // Slab and screen are the hole's size, scaled by s = 0.7.
    for (const engine::mesh::Mesh* mesh : {&m.body, &m.screen}) {
        EXPECT_TRUE(meshcheck::valid_mesh(*mesh));
        const meshcheck::Box b = meshcheck::bounds(*mesh);
        EXPECT_NEAR(b.hi.x, 0.3f, 1e-5f);
        EXPECT_NEAR(b.lo.y, -0.7f, 1e-5f);
    }
    EXPECT_NEAR(meshcheck::bounds(m.body).hi.z, 0.0028f, 1e-6f);
    EXPECT_NEAR(meshcheck::bounds(m.screen).hi.z, 0.0048f * 0.7f, 1e-6f);
}

TEST(ModelFromBezel, OutlineFollowsTheVisibleDevice) {
    auto r = DeviceModel::from_bezel(60, 100, picture(60, 100, 10, 5, 50, 95), {15, 15, 30, 70}, 6);
    ASSERT_TRUE(r);
    const engine::model::Outline& o = r->picture->outline;
    EXPECT_EQ(o.width, 404u);  // ceil((1.2 + 3) x 96)
    EXPECT_EQ(o.height, 480u);
    EXPECT_EQ(o.values.size(), 404u * 480u);
    EXPECT_FLOAT_EQ(o.rect[0], -2.1f);
    EXPECT_FLOAT_EQ(o.rect[3], 2.5f);
    EXPECT_FLOAT_EQ(o.rect[2], -2.1f + 404.0f / 96.0f);
    EXPECT_FLOAT_EQ(o.rect[1], 2.5f - 5.0f);
    // Inside the hole and the device: negative, about the distance to the device's edge.
    EXPECT_LT(outline_at(o, 0, 0), -0.35f);
    EXPECT_NEAR(outline_at(o, -0.3f, 0), -0.1f, 0.015f);
    // The transparent margin (device edge at x = -0.4) is outside: positive.
    EXPECT_NEAR(outline_at(o, -0.5f, 0), 0.1f, 0.015f);
    EXPECT_NEAR(outline_at(o, -1.4f, 0), 1.0f, 0.015f);
    EXPECT_NEAR(outline_at(o, 0, 1.5f), 0.6f, 0.015f);  // device top at y = 0.9
}

TEST(ModelFromBezel, TransparentPictureCastsTheShadowOfItsHole) {
    auto r = DeviceModel::from_bezel(60, 100, std::vector<uint8_t>(60 * 100 * 4), {15, 15, 30, 70}, 6);
    ASSERT_TRUE(r);
    const engine::model::Outline& o = r->picture->outline;
    EXPECT_LT(outline_at(o, 0, 0), 0.0f);
    EXPECT_NEAR(outline_at(o, -0.35f, 0), 0.05f, 0.015f);  // hole edge at x = -0.3
}

TEST(ModelFromBezel, NarrowHoleKeepsItsTrueAspect) {
    auto r = DeviceModel::from_bezel(20, 200, std::vector<uint8_t>(20 * 200 * 4), {9, 0, 2, 200}, 0);
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->screen_aspect, 0.01f);
    EXPECT_NEAR(meshcheck::bounds(r->screen).hi.x, 0.05f, 1e-6f);  // built at 0.05, s = 1
    EXPECT_FLOAT_EQ(r->dims.screen_half_w, 0.01f);
}

TEST(ModelFromBezel, BuiltInFrameBecomesAModel) {
    const engine::frames::FramePicture f = engine::frames::draw(13, "Jet Black", false);
    auto r = DeviceModel::from_bezel(f.width, f.height, f.rgba, f.hole, f.corner);
    ASSERT_TRUE(r) << r.error().text;
    const engine::model::Outline& o = r->picture->outline;
    EXPECT_LT(outline_at(o, 0, 0), 0.0f);
    EXPECT_GT(outline_at(o, r->picture->rect[2] + 0.2f, 0), 0.15f);
    EXPECT_TRUE(meshcheck::valid_mesh(r->body));
    EXPECT_TRUE(meshcheck::valid_mesh(r->screen));
}

TEST(ModelDistances, ExactEuclideanDistances) {
    // 3 x 4 grid, the only target in the top-left corner.
    std::vector<uint8_t> mask(12, 0);
    mask[0] = 1;
    const std::vector<float> d = engine::model::distances(mask, 3, 4, true);
    EXPECT_EQ(d[0], 0.0f);
    EXPECT_FLOAT_EQ(d[11], std::sqrt(13.0f));
    EXPECT_FLOAT_EQ(d[4], std::sqrt(2.0f));
    const std::vector<float> others = engine::model::distances(mask, 3, 4, false);
    EXPECT_EQ(others[0], 1.0f);
    EXPECT_EQ(others[5], 0.0f);
    // No target anywhere: about 1e6.
    const std::vector<float> none = engine::model::distances(std::vector<uint8_t>(12, 0), 3, 4, true);
    EXPECT_FLOAT_EQ(none[7], 1e6f);
}

TEST(ModelDistances, LineIsTheLowerEnvelopeOfParabolas) {
    const std::vector<double> f{4, 1e12, 1e12, 0, 1e12, 9};
    std::vector<double> d(f.size());
    engine::model::LineWork work(f.size());
    engine::model::distance_line(f, d, work);
    EXPECT_EQ(d, (std::vector<double>{4, 4, 1, 0, 1, 4}));
}

}  // namespace

}  // namespace from_bezel_test
