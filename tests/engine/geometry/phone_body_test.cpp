#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/geometry/PhoneBody.h"
#include "engine/geometry/PhoneMesh.h"
#include "../keyfont/AliasTable.h"
#include "support/MeshCheck.h"

namespace phone_body_test {

using namespace engine::hardware;
using engine::DeviceColor;
using engine::DeviceSize;
using engine::mesh::Mesh;
using engine::mesh::PhoneDims;
using engine::mesh::Vec3;
using engine::mesh::Vertex;

namespace {

constexpr DeviceSize PHONES[] = {DeviceSize::pro, DeviceSize::proMax, DeviceSize::android, DeviceSize::pixelXl,
                                 DeviceSize::galaxy};

// Frame sweep (49 bands of two 260-entry rings), front glass edge (two bands),
// front and back fans.
constexpr size_t FRAME_VERTICES = 49 * 2 * 260;
constexpr size_t SHELL_VERTICES = FRAME_VERTICES + 2 * 2 * 260 + 2 * 261;

PhoneDims dims(DeviceSize s, float aspect, float corner = 0.15f) {
    return PhoneDims::for_device(false, s, aspect, corner);
}

// The same body turned a quarter: width and height swapped.
PhoneDims turned(PhoneDims d) {
    std::swap(d.half_w, d.half_h);
    std::swap(d.screen_half_w, d.screen_half_h);
    return d;
}

bool same_finish(const Vertex& v, const Finish& f) {
    return v.color == f.color && v.pbr.x == f.metal && v.pbr.y == f.rough;
}

size_t count_finish(const Mesh& m, const Finish& f) {
    size_t n = 0;
    for (const Vertex& v : m.vertices) n += same_finish(v, f);
    return n;
}

// Triangles made only of frame-sweep vertices.
size_t frame_triangles(const Mesh& m) {
    size_t n = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3)
        n += m.indices[i] < FRAME_VERTICES && m.indices[i + 1] < FRAME_VERTICES && m.indices[i + 2] < FRAME_VERTICES;
    return n;
}

// Triangles of the parts after the shell (the shell itself is not turned: its
// outline starts on the right wall whichever way round the body lies).
std::vector<uint32_t> hardware_triangles(const Mesh& m) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < m.indices.size(); i += 3)
        if (m.indices[i] >= SHELL_VERTICES) out.insert(out.end(), &m.indices[i], &m.indices[i] + 3);
    return out;
}

}  // namespace

TEST(BodyPalette, ColoursDependOnSize) {
    EXPECT_EQ(body_colours(DeviceSize::pro, DeviceColor::silver).frame, (Vec3{0.540f, 0.545f, 0.560f}));
    EXPECT_EQ(body_colours(DeviceSize::android, DeviceColor::silver).frame, (Vec3{0.70f, 0.67f, 0.61f}));
    EXPECT_EQ(body_colours(DeviceSize::galaxy, DeviceColor::silver).frame, (Vec3{0.45f, 0.46f, 0.48f}));
    // Rows shared by several colours; a colour a table does not single out.
    EXPECT_EQ(body_colours(DeviceSize::proMax, DeviceColor::cobaltViolet), body_colours(DeviceSize::pro, DeviceColor::blue));
    EXPECT_EQ(body_colours(DeviceSize::pixelXl, DeviceColor::orange).back, (Vec3{0.027f, 0.032f, 0.032f}));
    EXPECT_EQ(body_colours(DeviceSize::galaxy, DeviceColor::white).back, (Vec3{0.80f, 0.80f, 0.79f}));
    EXPECT_EQ(body_colours(DeviceSize::galaxy, DeviceColor::white).frame, (Vec3{0.62f, 0.62f, 0.62f}));
}

TEST(BodyPalette, TabletKeepsBlastedMetal) {
    const auto p = body_palette(DeviceSize::pro, DeviceColor::white, false);
    const Vec3 F{0.540f, 0.545f, 0.560f};
    EXPECT_EQ(p[0], (Finish{0.62f, 0.44f, 3, F, 1.0f}));
    EXPECT_EQ(p[3], (Finish{0.36f, 0.28f, 3, {0.580f, 0.582f, 0.588f}, 0.2f}));
    EXPECT_NEAR(p[4].color.x, 0.4447f, 5e-5f);  // (0.6 F + 0.4 mean) x 0.8 + 0.01
    EXPECT_NEAR(p[7].color.x, 0.58f * 1.2f + 0.03f, 1e-6f);
    EXPECT_EQ(p[5].color, F * 0.85f);
    // Products are held to 1 per component.
    EXPECT_EQ(body_palette(DeviceSize::pro, DeviceColor::orange, false)[7].color.x, 1.0f);
}

TEST(BodyPalette, TallScreensChangeFrameButtonsAndBack) {
    const auto pro = body_palette(DeviceSize::pro, DeviceColor::silver, true);
    EXPECT_EQ(pro[0], (Finish{0.82f, 0.39f, 3, {0.540f, 0.545f, 0.560f}, 0}));
    EXPECT_EQ(pro[1].metal, 0.82f);
    EXPECT_EQ(pro[1].color, body_palette(DeviceSize::pro, DeviceColor::silver, false)[1].color);
    EXPECT_EQ(pro[3], (Finish{0, 0.40f, 6, {0.580f, 0.582f, 0.588f}, 0}));

    const auto android = body_palette(DeviceSize::pixelXl, DeviceColor::jade, true);
    EXPECT_EQ(android[0].metal, 1.0f);
    EXPECT_EQ(android[1].rough, 0.16f);
    EXPECT_EQ(android[3].material, 6.0f);
    EXPECT_EQ(android[3].rough, 0.42f);

    // A black galaxy is darkened to 0.7; any other colour keeps the table's.
    const auto black = body_palette(DeviceSize::galaxy, DeviceColor::black, true);
    const BodyColours bc = body_colours(DeviceSize::galaxy, DeviceColor::black);
    EXPECT_EQ(black[0].color, bc.frame * 0.7f);
    EXPECT_EQ(black[1].color, bc.frame * 0.7f);
    EXPECT_EQ(black[3].color, bc.back * 0.7f);
    EXPECT_EQ(black[1].rough, 0.30f);
    EXPECT_EQ(body_palette(DeviceSize::galaxy, DeviceColor::obsidian, true)[0].color,
              body_colours(DeviceSize::galaxy, DeviceColor::obsidian).frame);
}

TEST(DetailedBody, FamilyFollowsScreenShapeAndSize) {
    EXPECT_EQ(family_of(dims(DeviceSize::pro, 0.46f)), Family::pro_phone);
    EXPECT_EQ(family_of(dims(DeviceSize::proMax, 2.17f)), Family::pro_phone);
    EXPECT_EQ(family_of(dims(DeviceSize::galaxy, 0.45f)), Family::android_phone);
    for (DeviceSize s : PHONES) {
        EXPECT_EQ(family_of(dims(s, 0.6f)), Family::tablet);
        EXPECT_EQ(family_of(dims(s, 1.5f)), Family::tablet);
    }
}

// Pro phones carry six antenna bands, Android phones four, tablets none;
// each band is two vertices per rail profile row.
TEST(DetailedBody, AntennaBandsPerFamily) {
    struct Case {
        DeviceSize size;
        float aspect;
        size_t bands;
    };
    for (const Case& c : {Case{DeviceSize::pro, 0.46f, 6}, Case{DeviceSize::proMax, 2.17f, 6},
                          Case{DeviceSize::android, 0.45f, 4}, Case{DeviceSize::galaxy, 2.2f, 4},
                          Case{DeviceSize::pro, 0.75f, 0}, Case{DeviceSize::pixelXl, 1.33f, 0}}) {
        const PhoneDims d = dims(c.size, c.aspect);
        const Mesh m = detailed_body_island(d, DeviceColor::blue, true, {0, 0, 0});
        const Finish band = body_palette(c.size, DeviceColor::blue, family_of(d) != Family::tablet)[4];
        EXPECT_EQ(count_finish(m, band), c.bands * 100) << static_cast<int>(c.size) << " " << c.aspect;
    }
}

// The shell leaves open the walls the family closes with its own panels.
TEST(DetailedBody, ShellLeavesTheFamilysWallsOpen) {
    struct Case {
        DeviceSize size;
        float aspect;
        size_t open;
    };
    for (const Case& c : {Case{DeviceSize::pro, 0.46f, 3}, Case{DeviceSize::pro, 2.17f, 3},
                          Case{DeviceSize::android, 0.45f, 2}, Case{DeviceSize::galaxy, 2.2f, 2},
                          Case{DeviceSize::pro, 0.75f, 3}, Case{DeviceSize::galaxy, 1.33f, 3}}) {
        const Mesh m = detailed_body_island(dims(c.size, c.aspect), DeviceColor::black, false, {0, 0, 0});
        EXPECT_EQ(frame_triangles(m), 49 * 260 * 2 - 2 * c.open) << static_cast<int>(c.size) << " " << c.aspect;
    }
}

// Turning the recording a quarter turns every part of the hardware with it.
TEST(DetailedBody, LandscapeHardwareIsThePortraitTurned) {
    for (const auto& [size, aspect] : {std::pair{DeviceSize::pro, 0.46f}, {DeviceSize::proMax, 0.46f},
                                       {DeviceSize::android, 0.45f}, {DeviceSize::galaxy, 0.45f},
                                       {DeviceSize::pixelXl, 0.75f}}) {
        const PhoneDims p = dims(size, aspect);
        const Mesh up = detailed_body_island(p, DeviceColor::orange, true, {0, 0, 0});
        const Mesh side = detailed_body_island(turned(p), DeviceColor::orange, true, {0, 0, 0});
        ASSERT_EQ(up.vertices.size(), side.vertices.size());
        EXPECT_EQ(hardware_triangles(up), hardware_triangles(side));
        size_t off = 0;
        for (size_t i = SHELL_VERTICES; i < up.vertices.size(); ++i) {
            const Vertex &a = up.vertices[i], &b = side.vertices[i];
            const Vec3 pa{-a.pos.y, a.pos.x, a.pos.z}, na{-a.normal.y, a.normal.x, a.normal.z};
            const bool same = std::fabs(pa.x - b.pos.x) < 1e-5f && std::fabs(pa.y - b.pos.y) < 1e-5f &&
                              std::fabs(pa.z - b.pos.z) < 1e-5f && engine::mesh::length(na - b.normal) < 1e-5f &&
                              a.uv == b.uv && a.material == b.material && a.color == b.color && a.pbr == b.pbr;
            off += !same;
        }
        EXPECT_EQ(off, 0u) << static_cast<int>(size) << " " << aspect;
    }
}

TEST(DetailedBody, EntryPointUsesItForEveryPhoneSize) {
    for (DeviceSize s : PHONES) {
        const PhoneDims d = dims(s, 0.46f);
        EXPECT_EQ(engine::mesh::phone_body_island(d, DeviceColor::jade, true, {0, 0, 0}),
                  detailed_body_island(d, DeviceColor::jade, true, {0, 0, 0}));
    }
}

// Odd inputs never leave the mesh: aspects from 1:50 to 50:1 (held to the
// phone range by the dimensions), NaN, corner settings far off, island
// settings that are not numbers.
TEST(DetailedBody, ExtremeInputsBuildFiniteMeshes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (DeviceSize s : PHONES) {
        for (float aspect : {0.02f, 0.05f, 0.1f, 0.59f, 0.588f, 1.0f, 1.7f, 10.0f, 50.0f, nan}) {
            for (float corner : {0.0f, 0.25f, 5.0f}) {
                const PhoneDims d = dims(s, aspect, corner);
                const Mesh m = detailed_body_island(d, DeviceColor::white, true, {nan, inf, -inf});
                EXPECT_TRUE(meshcheck::valid_mesh(m)) << static_cast<int>(s) << " " << aspect << " " << corner;
            }
        }
    }
}

// Every size, recording shape, colour and logo setting: a valid mesh within
// the body's box (buttons and camera hardware standing a little proud).
class BodyMatrix : public ::testing::TestWithParam<std::tuple<DeviceSize, float>> {};

TEST_P(BodyMatrix, ValidWithinTheBody) {
    const auto [size, aspect] = GetParam();
    const PhoneDims d = dims(size, aspect);
    meshcheck::Rules rules;
    const float side = 0.012f;
    rules.within = meshcheck::Box{{-d.half_w - side, -d.half_h - side, -d.half_depth - 0.056f},
                                  {d.half_w + side, d.half_h + side, d.screen_z + 0.002f}};
    for (int c = 0; c <= 12; ++c) {
        for (bool logo : {false, true}) {
            const Mesh m = detailed_body_island(d, static_cast<DeviceColor>(c), logo, {0.3f, 0.05f, 0.03f});
            ASSERT_TRUE(meshcheck::valid_mesh(m, rules)) << "colour " << c << " logo " << logo;
            const meshcheck::Box b = meshcheck::bounds(m);
            EXPECT_NEAR(b.hi.x, d.half_w, side);
            EXPECT_NEAR(b.lo.y, -d.half_h, side);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Recordings, BodyMatrix,
                         ::testing::Combine(::testing::ValuesIn(PHONES),
                                            ::testing::Values(0.46f, 2.17f, 0.75f, 1.33f)),
                         [](const auto& info) {
                             const float a = std::get<1>(info.param);
                             const char* shape = a == 0.46f ? "portrait" : a == 2.17f ? "landscape" : a < 1 ? "tablet" : "tabletLandscape";
                             return "size" + std::to_string(static_cast<int>(std::get<0>(info.param))) + "_" + shape;
                         });

}  // namespace phone_body_test
