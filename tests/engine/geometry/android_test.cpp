#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/Android.h"
#include "engine/geometry/PhoneBody.h"
#include "../keyfont/AliasTable.h"
#include "engine/keyfont/Filled.h"
#include "support/MeshCheck.h"

namespace android_test {

using namespace engine::hardware;
using engine::DeviceColor;
using engine::DeviceSize;
using engine::mesh::Mesh;
using engine::mesh::PhoneDims;
using engine::mesh::Vertex;
namespace keyfont = engine::keyfont;

namespace {

PhoneDims phone(DeviceSize s, float aspect = 0.45f) { return PhoneDims::for_device(false, s, aspect, 0.15f); }

AndroidInputs inputs(const PhoneDims& d) {
    const BodyFrame fr = BodyFrame::of(d);
    AndroidInputs in;
    in.dims = &d;
    in.L = fr.L;
    in.galaxy = d.size == DeviceSize::galaxy;
    in.side_height = d.half_depth - d.edge_r;
    in.long_end = 1 - fr.t / fr.L;
    return in;
}

// A unit square glyph one cap height high, advancing by `advance`.
keyfont::Filled square(float advance) {
    return {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}, advance};
}

size_t with_colour(const Mesh& m, Vec3 c) {
    size_t n = 0;
    for (const Vertex& v : m.vertices) n += v.color == c;
    return n;
}

}  // namespace

TEST(AndroidHardware, SideButtons) {
    const PhoneDims a = phone(DeviceSize::android), g = phone(DeviceSize::galaxy);
    const auto ac = android_side_cuts(inputs(a)), gc = android_side_cuts(inputs(g));
    ASSERT_EQ(ac.size(), 2u);
    EXPECT_EQ(ac[0].at, 0.058f);
    EXPECT_EQ(ac[0].w, 0.134f);
    EXPECT_EQ(ac[1].at, 0.368f);
    EXPECT_EQ(gc[0].at, 0.186f);
    EXPECT_EQ(gc[1].at, 0.506f);
    EXPECT_EQ(gc[1].w, 0.123f);
    for (const Cut& c : ac) {
        EXPECT_EQ(c.kind, Cut::button);
        EXPECT_EQ(c.lift, 0.006f);
        EXPECT_NEAR(c.h, 0.42f * (a.half_depth - a.edge_r), 1e-7f);
    }
    // A short straight side moves both buttons inwards, 0.02 from its end.
    AndroidInputs short_side = inputs(g);
    short_side.long_end = 0.25f;
    const auto sc = android_side_cuts(short_side);
    EXPECT_NEAR(sc[0].at, 0.25f - 0.08f - 0.02f, 1e-6f);
    EXPECT_NEAR(sc[1].at, 0.25f - 0.123f - 0.02f, 1e-6f);
}

// pixelXl and android share every part; only the millimetre differs.
TEST(AndroidHardware, PixelXlIsTheAndroidAtItsOwnScale) {
    const Mesh a = detailed_body_island(phone(DeviceSize::android), DeviceColor::jade, true, {0, 0, 0});
    const Mesh p = detailed_body_island(phone(DeviceSize::pixelXl), DeviceColor::jade, true, {0, 0, 0});
    EXPECT_EQ(a.vertices.size(), p.vertices.size());
    EXPECT_EQ(a.indices.size(), p.indices.size());
    // The camera bar's top face spans the back less 3.5 mm each side.
    auto bar_top = [](const Mesh& m, float mm, const PhoneDims& d) {
        float x = 0;
        for (const Vertex& v : m.vertices)
            if (v.pbr == Vec2{1.0f, 0.42f} && v.uv.y == 0.15f) x = std::fmax(x, v.pos.x);
        return std::pair{x, d.half_w - 3.5f * mm};
    };
    const auto [xa, wa] = bar_top(a, 0.013089005f, phone(DeviceSize::android));
    const auto [xp, wp] = bar_top(p, 0.012285012f, phone(DeviceSize::pixelXl));
    EXPECT_NEAR(xa, wa - 0.012f, 1e-4f);
    EXPECT_NEAR(xp, wp - 0.012f, 1e-4f);
}

TEST(AndroidHardware, RingMarkOnlyWithLogo) {
    const PhoneDims d = phone(DeviceSize::android);
    const auto palette = body_palette(DeviceSize::android, DeviceColor::black, true);
    const Vec3 c = palette[3].color * 0.4f + Vec3{0.45f, 0.45f, 0.45f};
    const Mesh with = detailed_body_island(d, DeviceColor::black, true, {0, 0, 0});
    const Mesh without = detailed_body_island(d, DeviceColor::black, false, {0, 0, 0});
    EXPECT_EQ(with_colour(with, c), 172u);
    EXPECT_EQ(with_colour(without, c), 0u);
    EXPECT_EQ(with.vertices.size(), without.vertices.size() + 172);
}

// Front camera hole: three absorbing discs, the galaxy's smaller and higher.
TEST(AndroidHardware, FrontCameraHole) {
    for (DeviceSize s : {DeviceSize::android, DeviceSize::galaxy}) {
        const PhoneDims d = phone(s);
        const float mm = s == DeviceSize::galaxy ? 0.012224939f : 0.013089005f;
        const float r = (s == DeviceSize::galaxy ? 1.6f : 2.2f) * mm;
        const Vec3 mask{0.001f, 0.0012f, 0.0015f};
        float top = -1;
        size_t n = 0;
        for (const Vertex& v : detailed_body_island(d, DeviceColor::white, false, {0, 0, 0}).vertices) {
            if (v.color != mask) continue;
            ++n;
            EXPECT_EQ(v.material, 7.0f);
            EXPECT_NEAR(v.pos.z, d.screen_z + 0.0012f, 1e-6f);
            top = std::fmax(top, v.pos.y);
        }
        EXPECT_EQ(n, 40u);  // the cap's outline, covered without a centre
        EXPECT_NEAR(top, 1 - (s == DeviceSize::galaxy ? 6.1f : 8.1f) * mm + r, 1e-5f);
    }
}

// Layout of the printed word: 23.8 mm wide when it fits, centred, stretched
// 1.2 times; four shadow copies and the print.
TEST(Wordmark, LayoutSpreadsToTheWordWidth) {
    const float mm = 0.012224939f, h = 3.5f * mm;
    const Finish back{0, 0.42f, 6, {0.1f, 0.2f, 0.3f}, 0};
    Builder b;
    draw_wordmark(b, {"ABC", {square(1), square(1), square(1)}}, mm, back);
    ASSERT_EQ(b.mesh.vertices.size(), 5u * 3 * 4);
    ASSERT_EQ(b.mesh.indices.size(), 5u * 3 * 6);
    // The print: the last 12 vertices.
    const Vertex* print = &b.mesh.vertices[48];
    EXPECT_NEAR(print[0].pos.x, -11.9f * mm, 1e-6f);
    EXPECT_NEAR(print[8].pos.x, 11.9f * mm - 1.2f * h, 1e-6f);
    EXPECT_NEAR(print[9].pos.x, 11.9f * mm, 1e-6f);
    EXPECT_NEAR(print[0].pos.y, -0.63f - h / 2, 1e-6f);
    EXPECT_NEAR(print[2].pos.y, -0.63f + h / 2, 1e-6f);
    EXPECT_EQ(print[0].pos.z, 0.0014f);
    EXPECT_EQ(print[0].material, 6.0f);
    EXPECT_NEAR(print[0].color.z, 1.12f * 0.3f + 0.002f, 1e-6f);
    const Vertex& shadow = b.mesh.vertices[0];
    EXPECT_NEAR(shadow.pos.x, -11.9f * mm + 0.07f * mm, 1e-6f);
    EXPECT_EQ(shadow.pos.z, 0.00105f);
    EXPECT_NEAR(shadow.color.y, 0.35f * 0.2f, 1e-7f);
    EXPECT_TRUE(meshcheck::valid_mesh(b.mesh));
    for (size_t i = 0; i < b.mesh.indices.size(); i += 3) {
        const Vec3 p0 = b.mesh.vertices[b.mesh.indices[i]].pos, p1 = b.mesh.vertices[b.mesh.indices[i + 1]].pos,
                   p2 = b.mesh.vertices[b.mesh.indices[i + 2]].pos;
        EXPECT_GT(engine::mesh::cross(p1 - p0, p2 - p0).z, 0.0f);  // faces out of the back
    }
}

TEST(Wordmark, TooWideKeepsNoGapAndOneGlyphIsCentred) {
    const float mm = 0.012224939f, h = 3.5f * mm;
    Builder wide;
    draw_wordmark(wide, {"WW", {square(4), square(4)}}, mm, {});
    const Vertex* print = &wide.mesh.vertices[4 * 8];
    EXPECT_NEAR(print[0].pos.x, -4.8f * h, 1e-6f);  // 9.6 h wide, more than 23.8 mm
    EXPECT_NEAR(print[4].pos.x, -4.8f * h + 4.8f * h, 1e-6f);

    Builder one;
    draw_wordmark(one, {"I", {square(1)}}, mm, {});
    ASSERT_EQ(one.mesh.vertices.size(), 20u);
    EXPECT_NEAR(one.mesh.vertices[16].pos.x, -0.6f * h, 1e-6f);
    EXPECT_TRUE(meshcheck::valid_mesh(one.mesh));

    Builder none;
    draw_wordmark(none, {"", {}}, mm, {});
    EXPECT_TRUE(none.mesh.vertices.empty());
}

// Without any font the word is lettered from the stroke font, which has no
// lambda: the plain word, seven glyphs.
TEST(Wordmark, StrokeLetteringWithoutFonts) {
    const Wordmark w = make_wordmark(nullptr, nullptr, {});
    EXPECT_EQ(w.text, "SAMSUNG");
    ASSERT_EQ(w.glyphs.size(), 7u);
    for (const keyfont::Filled& g : w.glyphs) {
        EXPECT_GT(g.width, 0.5f);
        EXPECT_FALSE(g.indices.empty());
        for (const keyfont::Point& p : g.vertices) {
            EXPECT_GT(p[1], -0.1f);
            EXPECT_LT(p[1], 1.1f);
        }
    }
}

// With the system's fonts every character of the styled word is drawn.
TEST(Wordmark, SystemFontsDrawTheStyledWord) {
    const auto& bold = keyfont::system::bold();
    if (!bold && keyfont::fonts().empty()) GTEST_SKIP() << "no fonts installed";
    const Wordmark& w = wordmark();
    EXPECT_EQ(w.text, "S\u039BMSUNG");
    ASSERT_EQ(w.glyphs.size(), 7u);
    EXPECT_EQ(&w, &wordmark());  // made once

    // On the galaxy's back, with the logo; absent without it.
    const PhoneDims d = phone(DeviceSize::galaxy);
    const auto palette = body_palette(DeviceSize::galaxy, DeviceColor::silver, true);
    const Vec3 shadow = palette[3].color * 0.35f;
    const Mesh with = detailed_body_island(d, DeviceColor::silver, true, {0, 0, 0});
    EXPECT_GT(with_colour(with, shadow), 0u);
    EXPECT_EQ(with_colour(detailed_body_island(d, DeviceColor::silver, false, {0, 0, 0}), shadow), 0u);
}

}  // namespace android_test
