#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/geometry/Outline.h"
#include "engine/geometry/PhoneMesh.h"
#include "support/MeshCheck.h"

namespace phone_mesh_test {

using namespace engine::mesh;
using engine::DeviceColor;
using engine::DeviceSize;

TEST(PhoneScreen, Counts) {
    // The outline alone, covered by compact triangles (no fan centre).
    const Mesh phone = phone_screen(PhoneDims::for_device(false, DeviceSize::pro, 0.46f, 0.15f));
    EXPECT_EQ(phone.vertices.size(), 260u);
    EXPECT_EQ(phone.indices.size(), 3u * 258);
    const Mesh display = phone_screen(PhoneDims::for_device(false, DeviceSize::monitor, 1.78f, 0.1f));
    EXPECT_EQ(display.vertices.size(), 4u);
    EXPECT_EQ(display.indices.size(), 3u * 2);
    for (const Mesh* m : {&phone, &display}) {
        EXPECT_TRUE(meshcheck::valid_mesh(*m));
        EXPECT_EQ(meshcheck::materials_of(*m), (std::set<float>{1}));
    }
    // Display corners map the picture's corners: (sw, sh) is the top right.
    EXPECT_EQ(display.vertices[0].uv, (Vec2{1, 0}));
    EXPECT_EQ(display.vertices[2].uv, (Vec2{0, 1}));
}

TEST(PhoneScreen, CompactEarsCoverConvexOutlinesOnly) {
    // A rounded rectangle: n - 2 triangles, no cut longer than needed near
    // the corners, the whole area; a dented outline gets none.
    const auto pts = [] {
        std::vector<Vec2> p;
        for (const auto& e : engine::mesh::outline(16, 0.5f, 1.0f, 0.1f)) p.push_back(e.p);
        return p;
    }();
    const auto ears = compact_ears(pts);
    ASSERT_EQ(ears.size(), pts.size() - 2);
    float area = 0, longest = 0;
    for (const auto& t : ears) {
        const Vec2 a = pts[t[0]], b = pts[t[1]], c = pts[t[2]];
        area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
            longest = std::fmax(longest, std::hypot(p.x - q.x, p.y - q.y));
    }
    EXPECT_NEAR(std::fabs(area), 0.5f * 1.0f * 4 - (4 - 3.14159265f) * 0.01f, 2e-3f);
    // One diagonal crosses the middle; nothing meets at a centre.
    EXPECT_LT(longest, std::hypot(1.0f, 2.0f) + 1e-4f);
    std::vector<int> used(pts.size());
    for (const auto& t : ears)
        for (uint32_t i : t) ++used[i];
    EXPECT_LT(*std::max_element(used.begin(), used.end()), 12);
    EXPECT_TRUE(compact_ears({{0, 0}, {1, 0}, {0.2f, 0.2f}, {0, 1}}).empty());
    EXPECT_TRUE(compact_ears({{0, 0}, {1, 0}}).empty());
}

TEST(PhoneScreen, LaptopHasSquareBottomCorners) {
    const PhoneDims d = PhoneDims::for_device(false, DeviceSize::laptop, 1.6f, 0.1f);
    const Mesh m = phone_screen(d);
    EXPECT_EQ(meshcheck::materials_of(m), (std::set<float>{101}));  // turns with the lid
    const float sw = d.screen_half_w, sh = d.screen_half_h;
    int bottom_corners = 0;
    for (const Vertex& v : m.vertices) {
        EXPECT_GE(v.pos.y, -sh);
        if (v.pos.y < 0 && std::fabs(v.pos.y + sh) < 1e-6f && std::fabs(std::fabs(v.pos.x) - sw) < 1e-6f)
            ++bottom_corners;
        // Top corners are round: nothing reaches (sw, sh).
        EXPECT_FALSE(v.pos.y > sh - 0.01f && std::fabs(v.pos.x) > sw - 0.01f);
    }
    EXPECT_GT(bottom_corners, 2);
    EXPECT_TRUE(meshcheck::valid_mesh(m));
    // Flat: no lid, so plain screen glass.
    EXPECT_EQ(meshcheck::materials_of(phone_screen(PhoneDims::for_device(true, DeviceSize::laptop, 1.6f, 0.1f))),
              (std::set<float>{1}));
}

TEST(PhoneBody, FlatSlab) {
    const PhoneDims d = PhoneDims::for_device(true, DeviceSize::pro, 0.46f, 0.15f);
    const Mesh m = phone_body_island(d, DeviceColor::silver, true, {0, 0, 0});
    EXPECT_EQ(meshcheck::materials_of(m), (std::set<float>{0, 1, 2}));
    EXPECT_EQ(m.vertices.size(), 26u * 196 + 2 * 197);
    meshcheck::Rules rules;
    rules.within = meshcheck::Box{{-d.half_w, -d.half_h, -d.half_depth}, {d.half_w, d.half_h, d.half_depth}};
    EXPECT_TRUE(meshcheck::valid_mesh(m, rules));
    const meshcheck::Box b = meshcheck::bounds(m);
    EXPECT_NEAR(b.hi.x, d.half_w, 1e-6f);
    EXPECT_NEAR(b.lo.z, -d.half_depth, 1e-6f);
    for (const Vertex& v : m.vertices) {
        if (v.material == 1) {
            EXPECT_EQ(v.normal, (Vec3{0, 0, 1}));
        } else if (v.material == 2) {
            EXPECT_EQ(v.normal, (Vec3{0, 0, -1}));
        }
    }
}

namespace {

// Printed marks and lettering show from both sides; a laptop's front strip
// shares one shading normal and the stand display's upright folds two tiny
// triangles per face inside its foot.
meshcheck::Rules body_rules(DeviceSize size, bool flat) {
    meshcheck::Rules r;
    if (flat) return r;
    if (size == DeviceSize::laptop || size == DeviceSize::monitorXdr) r.two_sided = true;
    if (size == DeviceSize::laptop) r.flipped_allowed = 72;
    if (size == DeviceSize::monitorXdr) r.flipped_allowed = 4;
    return r;
}

}  // namespace

// Every size, flat or not, at ordinary and extreme aspects: valid, finite meshes.
TEST(PhoneBody, EverySizeAndAspect) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int s = 0; s <= 10; ++s) {
        for (float aspect : {0.02f, 0.46f, 1.0f, 2.17f, 50.0f, nan}) {
            for (bool flat : {false, true}) {
                const PhoneDims d = PhoneDims::for_device(flat, static_cast<DeviceSize>(s), aspect, 0.15f);
                EXPECT_TRUE(meshcheck::valid_mesh(phone_body_island(d, DeviceColor::black, true, {0, 0, 0}),
                                                  body_rules(static_cast<DeviceSize>(s), flat)))
                    << s << " " << aspect << " " << flat;
                meshcheck::Rules screen;
                screen.flipped_allowed = s == static_cast<int>(DeviceSize::duo) ? 2 : 0;
                EXPECT_TRUE(meshcheck::valid_mesh(phone_screen(d), screen)) << s << " " << aspect << " " << flat;
            }
        }
    }
}

namespace {

// How far each body's own hardware may stand out of its outline box
// (camera bumps, a laptop's base, a watch's band, a display's stand).
float hardware_reach(DeviceSize size) {
    switch (size) {
        case DeviceSize::laptop: return 2.1f;
        case DeviceSize::watch:
        case DeviceSize::watchUltra: return 1.6f;
        case DeviceSize::monitor:
        case DeviceSize::monitorXdr: return 0.65f;
        default: return 0.07f;
    }
}

}  // namespace

// Over a sweep of screen aspects past both limits, no body has a vertex
// outside its box: narrow phones once threw a bottom wall's panel and the
// wide phone's camera and print far off.
TEST(PhoneBody, StaysInsideItsBoxAtEveryAspect) {
    std::vector<float> aspects{1.0f / PHONE_ASPECT_LIMIT, PHONE_ASPECT_LIMIT};
    for (int i = 0; i <= 40; ++i) aspects.push_back(std::pow(10.0f, -1.5f + 3.0f * float(i) / 40.0f));
    for (int s = 0; s <= 10; ++s) {
        const auto size = static_cast<DeviceSize>(s);
        for (bool flat : {false, true}) {
            for (float aspect : aspects) {
                const PhoneDims d = PhoneDims::for_device(flat, size, aspect, 0.15f);
                const float m = flat ? 0.01f : hardware_reach(size);  // a flat foldable keeps its hinge
                meshcheck::Rules rules = body_rules(size, flat);
                rules.within = meshcheck::Box{{-d.half_w - m, -d.half_h - m, -d.half_depth - m},
                                              {d.half_w + m, d.half_h + m, d.half_depth + m}};
                ASSERT_TRUE(meshcheck::valid_mesh(phone_body_island(d, DeviceColor::black, true, {0, 0, 0}), rules))
                    << "size " << s << " aspect " << aspect << " flat " << flat;
            }
        }
    }
}

}  // namespace phone_mesh_test
