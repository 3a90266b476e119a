#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/geometry/Laptop.h"
#include "engine/geometry/PhoneMesh.h"
#include "support/MeshCheck.h"

namespace laptop_test {

using namespace engine::laptop;
using engine::DeviceColor;
using engine::DeviceSize;
using engine::mesh::Mesh;
using engine::mesh::PhoneDims;
using engine::mesh::Vec3;
using engine::mesh::Vertex;

namespace {

PhoneDims laptop_dims(float aspect, bool flat = false) {
    return PhoneDims::for_device(flat, DeviceSize::laptop, aspect, 0.1f);
}

// The strip on the front edge shares one shading normal, so its few faces
// on the far side look away from it.
meshcheck::Rules laptop_rules() {
    meshcheck::Rules r;
    r.two_sided = true;
    r.flipped_allowed = 72;
    return r;
}

int count_colour(const Mesh& m, Vec3 colour) {
    int n = 0;
    for (const Vertex& v : m.vertices) n += v.color == colour;
    return n;
}

// A key cap: 20 outline points, one segment per edge: 4 rows and two fans.
constexpr int CAP_VERTICES = 20 * 4 + 2 * 21;

}  // namespace

TEST(Laptop, KeyTable) {
    const auto& table = key_table();
    ASSERT_EQ(table.size(), 6u);
    size_t entries = 0;
    for (const auto& row : table) {
        float width = 0;
        for (const KeySpec& k : row) width += k.width;
        EXPECT_FLOAT_EQ(width, 14.5f);
        entries += row.size();
    }
    EXPECT_EQ(entries, 75u);
    EXPECT_EQ(table[0][1].legend, (KeyLegend{KeyLegend::Kind::Function, "\uE001", "F1"}));
    EXPECT_EQ(table[0][12].legend, (KeyLegend{KeyLegend::Kind::Function, "\uE00C", "F12"}));
    EXPECT_EQ(table[1][0].legend, (KeyLegend{KeyLegend::Kind::Pair, "~", "`"}));
    EXPECT_EQ(table[2][13].legend, (KeyLegend{KeyLegend::Kind::Pair, "|", "\\"}));
    EXPECT_EQ(table[5][3], (KeySpec{1.25f, {KeyLegend::Kind::Modifier, "\u2318", "command"}}));
}

// 75 table entries, the arrow entry becoming four half-depth caps: 78 caps,
// and homing bumps on F and J only, 0.3 K in front of their centres.
TEST(Laptop, SeventyEightCapsAndTwoBumps) {
    const PhoneDims d = laptop_dims(1.6f);
    const Mesh m = body(d, DeviceColor::silver, true);
    EXPECT_EQ(count_colour(m, keys::KEY.color), 78 * CAP_VERTICES);

    const float k = key_unit(d);
    const BaseFrame f = base_frame(*d.laptop);
    std::map<int, std::pair<Vec3, int>> bumps;  // by side: sum of positions, count
    for (const Vertex& v : m.vertices) {
        if (v.color != keys::BUMP.color) continue;
        auto& [sum, n] = bumps[v.pos.x < 0 ? 0 : 1];
        sum = sum + v.pos;
        ++n;
    }
    ASSERT_EQ(bumps.size(), 2u);
    EXPECT_EQ(bumps[0].second, bumps[1].second);
    // F is the fourth letter after the 1.75 K caps lock key, J the seventh.
    const float row = keys::FIRST_ROW + 3.5f * k + 0.3f * k;
    const Vec3 at_f = f.at(-7.25f * k + 1.75f * k + 3.5f * k, row, keys::LEGEND_HEIGHT);
    const Vec3 at_j = f.at(-7.25f * k + 1.75f * k + 6.5f * k, row, keys::LEGEND_HEIGHT);
    for (const auto& [side, sum_n] : bumps) {
        const Vec3 mean = sum_n.first * (1.0f / static_cast<float>(sum_n.second));
        const Vec3 want = side == 0 ? at_f : at_j;
        EXPECT_LT(engine::mesh::length(mean - want), 1e-4f) << side;
    }
}

TEST(Laptop, LogoLidFlagAndFlatLaptop) {
    const PhoneDims d = laptop_dims(1.6f);
    const Mesh with = body(d, DeviceColor::silver, true);
    const Mesh without = body(d, DeviceColor::silver, false);
    EXPECT_EQ(with.vertices.size() - without.vertices.size(), 190u);
    EXPECT_EQ(with.indices.size() - without.indices.size(), 3u * 2 * (118 + 68));

    // The lid turns with the hinge: everything before the base is flagged.
    const Mesh flat = body(laptop_dims(1.6f, true), DeviceColor::silver, true);
    ASSERT_LT(flat.vertices.size(), with.vertices.size());
    for (size_t i = 0; i < with.vertices.size(); ++i) {
        const float mat = with.vertices[i].material;
        if (i < flat.vertices.size()) {
            EXPECT_EQ(mat, flat.vertices[i].material + LID);
            EXPECT_EQ(with.vertices[i].pos, flat.vertices[i].pos);
        } else {
            ASSERT_LT(mat, 50.0f) << i;
        }
    }
    EXPECT_EQ(meshcheck::materials_of(flat), (std::set<float>{1, 3, 7}));
    EXPECT_EQ(flat, body(laptop_dims(1.6f, true), DeviceColor::silver, true));  // pure

    // The mark on the lid's back: within its box, facing back.
    const float z = -d.half_depth - 0.0003f;
    int marks = 0;
    for (const Vertex& v : with.vertices) {
        if (v.pos.z != z) continue;
        ++marks;
        EXPECT_EQ(v.normal, (Vec3{0, 0, -1}));
        EXPECT_LE(std::fabs(v.pos.x), 0.171f + 1e-6f);
        EXPECT_GE(v.pos.y, mm(-3) - 0.21f - 1e-6f);
        EXPECT_LE(v.pos.y, mm(-3) + 0.21f + 1e-6f);
    }
    EXPECT_EQ(marks, 190);
}

TEST(Laptop, ColourChangesAluminiumTrackpadAndMark) {
    const PhoneDims d = laptop_dims(1.6f);
    const Mesh black = body(d, DeviceColor::black, true);
    EXPECT_GT(count_colour(black, {0.1f, 0.1f, 0.11f}), 0);        // aluminium
    EXPECT_GT(count_colour(black, {0.62f * 0.1f, 0.62f * 0.1f, 0.64f * 0.11f}), 0);  // trackpad: 0.62, 0.62, 0.64 of it
    EXPECT_GT(count_colour(black, {0.17f, 0.17f, 1.03f * 0.17f}), 0);
    for (DeviceColor c : {DeviceColor::silver, DeviceColor::obsidian, DeviceColor::blue}) {
        const Mesh silver = body(d, c, true);
        EXPECT_EQ(count_colour(silver, {0.1f, 0.1f, 0.11f}), 0);
        EXPECT_GT(count_colour(silver, {0.5f, 0.51f, 0.53f}), 0);
        EXPECT_GT(count_colour(silver, {0.07f, 0.07f, 1.03f * 0.07f}), 0);
    }
}

// Every vertex of the well, the keyboard and the grilles carries its baked
// shadow by what it is made of.
TEST(Laptop, WellShadows) {
    const Mesh m = body(laptop_dims(1.6f), DeviceColor::silver, true);
    std::map<float, int> by_shade[3];
    const Vec3 colours[3] = {{0.004f, 0.004f, 0.005f}, {0.0068f, 0.0068f, 0.0078f}, keys::SENSOR_DISC.color};
    const float shades[3] = {0.96f, 0.72f, 0.8f};
    for (const Vertex& v : m.vertices)
        for (int i = 0; i < 3; ++i)
            if (v.color == colours[i]) ++by_shade[i][v.uv.x];
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(by_shade[i].size(), 1u) << i;
        EXPECT_EQ(by_shade[i].begin()->first, shades[i]);
    }
    EXPECT_EQ(by_shade[0].begin()->second, 2 * 20);  // the well wall: two per outline point
    EXPECT_EQ(by_shade[1].begin()->second, 21);      // the floor fan
}

TEST(Laptop, NarrowAndShallowLaptops) {
    // A narrow laptop: K follows the width, the grilles keep a column and a row.
    PhoneDims narrow = laptop_dims(0.3f);
    const float k = key_unit(narrow);
    EXPECT_FLOAT_EQ(k, 2.0f * narrow.half_w * 0.885f / 14.5f);
    EXPECT_LT(k, mm(18.8f));
    EXPECT_FLOAT_EQ(key_unit(laptop_dims(1.6f)), mm(18.8f));
    const Mesh m = body(narrow, DeviceColor::silver, false);
    const int hole = 20 * 4 + 2 * 21;
    EXPECT_GE(count_colour(m, {0.02f, 0.02f, 0.022f}), 2 * hole);
    EXPECT_TRUE(meshcheck::valid_mesh(m, laptop_rules()));

    // A shallow base: the trackpad stays 5 mm in front of the keyboard.
    PhoneDims shallow = laptop_dims(1.6f);
    shallow.laptop->depth = 1.3f;
    const Mesh s = body(shallow, DeviceColor::silver, false);
    const BaseFrame f = base_frame(*shallow.laptop);
    const Vec3 pad_colour{0.62f * 0.5f, 0.62f * 0.51f, 0.64f * 0.53f};
    float nearest = 1e9f;
    for (const Vertex& v : s.vertices)
        if (v.color == pad_colour) nearest = std::fmin(nearest, engine::mesh::dot(v.pos - f.hinge, f.f));
    const float keyboard_end = keys::FIRST_ROW + 6.0f * key_unit(shallow);
    EXPECT_NEAR(nearest, keyboard_end + mm(5), 1e-5f);
    EXPECT_TRUE(meshcheck::valid_mesh(s, laptop_rules()));
}

TEST(Laptop, FloorMirror) {
    const engine::mesh::LaptopBase b = *laptop_dims(1.6f).laptop;
    const engine::mesh::Affine mirror = floor_mirror(b);
    const BaseFrame f = base_frame(b);
    for (float x : {-1.0f, 0.3f})
        for (float dist : {0.0f, 1.0f, b.depth}) {
            const Vec3 p = f.at(x, dist, -b.thickness);  // on the base's bottom face
            EXPECT_LT(engine::mesh::length(mirror.point(p) - p), 1e-6f);
        }
    EXPECT_LT(engine::mesh::length(mirror.vector(f.u) + f.u), 1e-6f);
    EXPECT_LT(engine::mesh::length(mirror.vector(f.f) - f.f), 1e-6f);
    EXPECT_EQ(mirror.vector({1, 0, 0}), (Vec3{1, 0, 0}));
}

TEST(Laptop, EveryLookIsAValidMesh) {
    // Absurd and infinite aspects are held to the laptop's bound.
    for (float aspect : {0.3f, 1.0f, 1.6f, 2.4f, engine::mesh::LAPTOP_ASPECT_LIMIT, 1e6f, INFINITY}) {
        for (bool logo : {false, true}) {
            const PhoneDims d = laptop_dims(aspect);
            const Mesh m = engine::mesh::phone_body_island(d, DeviceColor::silver, logo, {0, 0, 0});
            meshcheck::Rules rules = laptop_rules();
            // The lid's box (with the hinge barrel behind its chin) and the base's.
            meshcheck::Box box{{-d.half_w, -d.half_h - mm(6), -1.3f * d.half_depth - 0.0048f},
                               {d.half_w, d.half_h, d.screen_z + 0.0013f}};
            const BaseFrame f = base_frame(*d.laptop);
            for (float dist : {0.0f, d.laptop->depth + 0.001f})
                for (float h : {-d.laptop->thickness, 0.001f}) {
                    const Vec3 p = f.at(0, dist, h);
                    box.lo = {box.lo.x, std::fmin(box.lo.y, p.y), std::fmin(box.lo.z, p.z)};
                    box.hi = {box.hi.x, std::fmax(box.hi.y, p.y), std::fmax(box.hi.z, p.z)};
                }
            box.lo.x -= 0.0003f;  // the ports stand a hair off the sides
            box.hi.x += 0.0003f;
            // On the narrowest laptop the grilles keep their minimum band and
            // stand past the sides; every other stays inside.
            if (aspect >= 1.0f) rules.within = box;
            EXPECT_TRUE(meshcheck::valid_mesh(m, rules)) << aspect << " " << logo;
        }
    }
    meshcheck::Rules flat;
    flat.two_sided = true;
    EXPECT_TRUE(meshcheck::valid_mesh(body(laptop_dims(1.6f, true), DeviceColor::black, true), flat));
}

}  // namespace laptop_test
