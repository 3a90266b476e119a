#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/geometry/PhoneMesh.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/HiddenBody.h"

namespace hidden_body_test {

using engine::GpuMesh;
using engine::mesh::Mesh;
using engine::mesh::Vec3;
using engine::render::hidden_chunks;

namespace {

Mesh square(float z, float half) {
    Mesh m;
    for (auto [x, y] : {std::pair{-half, -half}, {half, -half}, {half, half}, {-half, half}}) {
        engine::mesh::Vertex v;
        v.pos = {x, y, z};
        m.vertices.push_back(v);
    }
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

GpuMesh screen_of(const Mesh& m) {
    GpuMesh g;
    g.flat = engine::flat_outline(m);
    for (const auto& v : m.vertices) g.fixed.add(v.pos);
    return g;
}

GpuMesh body_of(std::initializer_list<std::pair<Vec3, Vec3>> boxes) {
    GpuMesh g;
    uint32_t first = 0;
    for (const auto& [lo, hi] : boxes) {
        GpuMesh::Chunk c{first, 3, {}};
        c.box.add(lo);
        c.box.add(hi);
        g.chunks.push_back(c);
        first += 3;
    }
    return g;
}

// The plain reading of the rule: every corner's line from the eye crosses
// the plane inside every edge of the outline by the margin.
std::vector<bool> hidden_by_every_edge(const GpuMesh& body, const GpuMesh& screen, const Vec3& eye) {
    const GpuMesh::Flat& flat = *screen.flat;
    const float size = std::fabs(screen.fixed.hi[0] - screen.fixed.lo[0]) + std::fabs(screen.fixed.hi[1] - screen.fixed.lo[1]);
    const float gap = 1e-4f * size, margin = 2e-3f * size;
    std::vector<bool> hidden;
    for (const GpuMesh::Chunk& c : body.chunks) {
        const GpuMesh::Bounds& b = c.box;
        bool all = b.hi[2] < flat.z - gap;
        for (int corner = 0; corner < 8 && all; ++corner) {
            const Vec3 p{corner & 1 ? b.hi[0] : b.lo[0], corner & 2 ? b.hi[1] : b.lo[1], corner & 4 ? b.hi[2] : b.lo[2]};
            const float t = (eye.z - flat.z) / (eye.z - p.z);
            const float x = eye.x + t * (p.x - eye.x), y = eye.y + t * (p.y - eye.y);
            for (size_t i = 0; i < flat.outline.size() && all; ++i) {
                const auto a = flat.outline[i], e = flat.outline[(i + 1) % flat.outline.size()];
                const float ex = e.x - a.x, ey = e.y - a.y, length = std::sqrt(ex * ex + ey * ey);
                all = length == 0 || (ex * (y - a.y) - ey * (x - a.x)) / length >= margin;
            }
        }
        hidden.push_back(all);
    }
    return hidden;
}

GpuMesh phone_screen() {
    return screen_of(engine::mesh::phone_screen(
        engine::mesh::PhoneDims::for_device(false, engine::DeviceSize::pro, 0.46f, 0.15f)));
}

}  // namespace

TEST(HiddenBody, FlatOutlineOnlyOfPlaneConvexCovers) {
    ASSERT_TRUE(engine::flat_outline(square(0.1f, 1)));
    EXPECT_EQ(engine::flat_outline(square(0.1f, 1))->outline.size(), 4u);
    EXPECT_FLOAT_EQ(engine::flat_outline(square(0.1f, 1))->z, 0.1f);
    Mesh tilted = square(0.1f, 1);
    tilted.vertices[2].pos.z = 0.2f;
    EXPECT_FALSE(engine::flat_outline(tilted));
    Mesh half = square(0.1f, 1);
    half.indices.resize(3);  // one triangle leaves half the hull open
    EXPECT_FALSE(engine::flat_outline(half));
    // The phone's own screen qualifies.
    const auto phone = engine::mesh::phone_screen(
        engine::mesh::PhoneDims::for_device(false, engine::DeviceSize::pro, 0.46f, 0.15f));
    EXPECT_TRUE(engine::flat_outline(phone));
}

TEST(HiddenBody, OnlyWhatTheScreenCoversFromTheEye) {
    const GpuMesh screen = screen_of(square(0.1f, 1));
    const GpuMesh body = body_of({
        {{-0.2f, -0.2f, -0.3f}, {0.2f, 0.2f, -0.1f}},  // well behind the middle
        {{0.8f, 0.8f, -0.3f}, {1.2f, 1.2f, -0.1f}},    // reaching past the outline
        {{-0.2f, -0.2f, 0.0f}, {0.2f, 0.2f, 0.2f}},    // through the screen's plane
    });
    EXPECT_EQ(hidden_chunks(body, screen, {0, 0, 5}), (std::vector<bool>{true, false, false}));
    // From the side the middle piece shows past the screen's edge.
    EXPECT_EQ(hidden_chunks(body, screen, {30, 0, 1}), (std::vector<bool>{false, false, false}));
    // Behind the screen, or without a flat screen, nothing is hidden.
    EXPECT_TRUE(hidden_chunks(body, screen, {0, 0, -5}).empty());
    EXPECT_TRUE(hidden_chunks(body, GpuMesh{}, {0, 0, 5}).empty());
}

TEST(HiddenBody, TheInnerBoxLiesInsideTheOutlineAndFillsMostOfIt) {
    for (const GpuMesh& screen : {screen_of(square(0.1f, 1)), phone_screen()}) {
        const GpuMesh::Flat& flat = *screen.flat;
        const float w = screen.fixed.hi[0] - screen.fixed.lo[0], h = screen.fixed.hi[1] - screen.fixed.lo[1];
        const float margin = 2e-3f * (w + h);
        const auto box = engine::render::inner_box(flat, margin);
        ASSERT_TRUE(box);
        // Its corners (so every point in it) pass every edge by the margin.
        for (const auto& [x, y] : {std::pair{box->lo_x, box->lo_y}, {box->hi_x, box->lo_y}, {box->hi_x, box->hi_y},
                                  {box->lo_x, box->hi_y}}) {
            for (size_t i = 0; i < flat.outline.size(); ++i) {
                const auto a = flat.outline[i], b = flat.outline[(i + 1) % flat.outline.size()];
                const float ex = b.x - a.x, ey = b.y - a.y, length = std::sqrt(ex * ex + ey * ey);
                if (length > 0) {
                    EXPECT_GE((ex * (y - a.y) - ey * (x - a.x)) / length, margin);
                }
            }
        }
        // Most of the screen: only its rounded corners and the margin are left out.
        EXPECT_GT((box->hi_x - box->lo_x) * (box->hi_y - box->lo_y), 0.85f * w * h);
    }
    // A margin wider than the outline leaves no box.
    EXPECT_FALSE(engine::render::inner_box(*screen_of(square(0.1f, 1)).flat, 1.5f));
}

TEST(HiddenBody, HidesWhatEveryEdgeOfThePhonesScreenHides) {
    const GpuMesh screen = phone_screen();
    const float z = screen.flat->z;
    const float w = screen.fixed.hi[0] - screen.fixed.lo[0], h = screen.fixed.hi[1] - screen.fixed.lo[1];
    // Small pieces behind the screen on a grid past its edges and corners.
    GpuMesh body;
    for (int i = -2; i <= 42; ++i) {
        for (int j = -2; j <= 42; ++j) {
            const float x = screen.fixed.lo[0] + w * i / 40.0f, y = screen.fixed.lo[1] + h * j / 40.0f;
            GpuMesh::Chunk c{uint32_t(body.chunks.size() * 3), 3, {}};
            c.box.add({x - 0.01f * w, y - 0.01f * h, z - 0.02f * w});
            c.box.add({x + 0.01f * w, y + 0.01f * h, z - 0.005f * w});
            body.chunks.push_back(c);
        }
    }
    for (const Vec3 eye : {Vec3{0, 0, 5 * w}, Vec3{0.3f * w, -0.2f * h, 2 * w}, Vec3{-w, 0.1f * h, 1.5f * w}}) {
        SCOPED_TRACE(eye.x);
        const std::vector<bool> expected = hidden_by_every_edge(body, screen, eye);
        EXPECT_EQ(hidden_chunks(body, screen, eye), expected);
        // Both kinds are on the grid.
        EXPECT_GT(std::count(expected.begin(), expected.end(), true), 100);
        EXPECT_GT(std::count(expected.begin(), expected.end(), false), 100);
    }
}

TEST(HiddenBody, OutsideTheViewOnlyPiecesWhollyBeyondOneSide) {
    // Orthographic: the clip volume is x and y in [-1, 1], z in [0, 1].
    engine::Mat4 clip = engine::Mat4::identity();
    struct Case {
        const char* what;
        Vec3 lo, hi;
        bool hidden;
    } cases[] = {
        {"inside", {-0.2f, -0.2f, 0.4f}, {0.2f, 0.2f, 0.6f}, false},
        {"across the right side", {0.9f, 0, 0.5f}, {1.2f, 0.1f, 0.5f}, false},
        {"past the right", {1.1f, 0, 0.5f}, {1.5f, 0.1f, 0.5f}, true},
        {"past the left", {-1.5f, 0, 0.5f}, {-1.1f, 0.1f, 0.5f}, true},
        {"above", {0, 1.01f, 0.5f}, {0.1f, 2, 0.5f}, true},
        {"below", {0, -2, 0.5f}, {0.1f, -1.01f, 0.5f}, true},
        {"before the near plane", {0, 0, -0.5f}, {0.1f, 0.1f, -0.1f}, true},
        {"past the far plane", {0, 0, 1.1f}, {0.1f, 0.1f, 2}, true},
        {"across a corner", {0.9f, 0.9f, 0.5f}, {1.5f, 1.5f, 0.5f}, false},
        {"past the right, higher and lower than the view", {1.1f, -2, 0.5f}, {1.5f, 2, 0.5f}, true},
    };
    GpuMesh body;
    for (const Case& c : cases) {
        GpuMesh::Chunk chunk{uint32_t(body.chunks.size() * 3), 3, {}};
        chunk.box.add(c.lo);
        chunk.box.add(c.hi);
        body.chunks.push_back(chunk);
    }
    std::vector<bool> hidden;
    EXPECT_EQ(engine::render::hide_outside_view(body, clip, hidden), 7u);
    ASSERT_EQ(hidden.size(), std::size(cases));
    for (size_t i = 0; i < hidden.size(); ++i) EXPECT_EQ(hidden[i], cases[i].hidden) << cases[i].what;
    // What was hidden already stays so; a perspective view sees through w.
    std::vector<bool> before(std::size(cases), false);
    before[0] = true;
    EXPECT_EQ(engine::render::hide_outside_view(body, clip, before), 7u);
    EXPECT_TRUE(before[0]);
    // Right-handed, a right angle across, depth 0..1 from 0.1 to 10.
    const float n = 0.1f, f = 10;
    const engine::Mat4 perspective =
        engine::Mat4::from_cols({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, f / (n - f), -1}, {0, 0, n * f / (n - f), 0});
    GpuMesh far_body;
    for (const auto& [lo, hi] : {std::pair{Vec3{-0.1f, -0.1f, -3}, Vec3{0.1f, 0.1f, -2}},  // ahead
                                 {Vec3{4, -0.1f, -3}, Vec3{5, 0.1f, -2}},                // off to the side
                                 {Vec3{-0.1f, -0.1f, 1}, Vec3{0.1f, 0.1f, 2}}}) {        // behind the eye
        GpuMesh::Chunk chunk{0, 3, {}};
        chunk.box.add(lo);
        chunk.box.add(hi);
        far_body.chunks.push_back(chunk);
    }
    std::vector<bool> seen;
    engine::render::hide_outside_view(far_body, perspective, seen);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
    // A lid's pieces move in the vertex stage: nothing is judged.
    body.lid.add({0, 0, 0});
    std::vector<bool> lid;
    engine::render::hide_outside_view(body, clip, lid);
    EXPECT_TRUE(lid.empty());
}

}  // namespace hidden_body_test

namespace hidden_body_test {

namespace {

// A perspective view (depth 0 to 1) of the model placed by `model`, from `eye`.
engine::Globals view_of(const engine::Mat4& model, const Vec3& eye, float aspect) {
    const float f = 1.0f / std::tan(0.5f * 0.6f), near = 0.05f, far = 50.0f;
    const engine::Mat4 proj = engine::Mat4::from_cols({f / aspect, 0, 0, 0}, {0, f, 0, 0},
                                                      {0, 0, far / (near - far), -1}, {0, 0, near * far / (near - far), 0});
    engine::Globals g{};
    g.view_proj = proj * engine::Mat4::look_at_rh(eye, {0, 0, 0}, {0, 1, 0});
    g.model = model;
    g.inv_model = engine::inverse(model);
    g.cam_pos = {eye.x, eye.y, eye.z, 1};
    return g;
}

// The frame pixels of points of the screen's plane as `g` places them.
std::vector<engine::mesh::Vec2> in_frame(const std::vector<engine::mesh::Vec2>& points, float z,
                                         const engine::Globals& g, float w, float h) {
    std::vector<engine::mesh::Vec2> out;
    for (const auto a : points) {
        const engine::Vec4 c = g.view_proj * (g.model * engine::Vec4{a.x, a.y, z, 1});
        out.push_back({(c.x / c.w * 0.5f + 0.5f) * w, (0.5f - c.y / c.w * 0.5f) * h});
    }
    return out;
}

float area_of(const std::vector<engine::mesh::Vec2>& polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const auto a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * twice;
}

// Inside the convex polygon by `edge` or more, whichever way it turns.
bool inside_by(const std::vector<engine::mesh::Vec2>& polygon, float x, float y, float edge) {
    const float side = area_of(polygon) > 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const auto a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float ex = b.x - a.x, ey = b.y - a.y, length = std::sqrt(ex * ex + ey * ey);
        if (length > 0 && side * (ex * (y - a.y) - ey * (x - a.x)) / length < edge) return false;
    }
    return true;
}

}  // namespace

// The pixels found lie inside the screen's inner box in the frame, each
// whole (a pixel more for rounding), fill most of its outline, and none is found when a
// piece of the body before the screen covers them, the eye is behind the
// screen or the outline leaves the frame's sides.
TEST(HiddenBody, TheScreenOnlyPixelsLieInsideTheScreenAsTheFrameShowsIt) {
    using engine::Mat4;
    using engine::render::screen_only_pixels;
    const GpuMesh screen = phone_screen();
    const float sw = screen.fixed.hi[0] - screen.fixed.lo[0];
    const float z = screen.flat->z;
    // A piece of the rim before the plane, beside the screen's left edge.
    const GpuMesh body = body_of({{{screen.fixed.lo[0] - 0.05f * sw, screen.fixed.lo[1], z - 0.02f * sw},
                                   {screen.fixed.lo[0] - 0.01f * sw, screen.fixed.hi[1], z + 0.01f * sw}}});
    struct Pose {
        const char* name;
        Mat4 model;
        Vec3 eye;
        float least_share;  // of the outline's pixels
    };
    const float d = 6.0f * sw;
    const Pose poses[] = {
        {"face on", Mat4::identity(), {0, 0, d}, 0.75f},
        {"turned", Mat4::rot_y(0.6f), {0, 0, d}, 0.65f},
        {"tilted and rolled", Mat4::rot_x(-0.4f) * Mat4::rot_z(0.3f), {0, 0, d}, 0.25f},
        {"nearer, from above", Mat4::identity(), {0.1f * sw, 0.6f * sw, 4.5f * sw}, 0.65f},
    };
    constexpr uint32_t kW = 1280, kH = 720;
    const auto ib = engine::render::inner_box(*screen.flat, 2e-3f * (sw + screen.fixed.hi[1] - screen.fixed.lo[1]));
    ASSERT_TRUE(ib);
    for (const Pose& p : poses) {
        SCOPED_TRACE(p.name);
        const engine::Globals g = view_of(p.model, p.eye, float(kW) / kH);
        const auto box = screen_only_pixels(body, screen, g, kW, kH, 1.0f);
        ASSERT_TRUE(box);
        const std::vector<engine::mesh::Vec2> outline = in_frame(screen.flat->outline, z, g, kW, kH);
        // Inside the screen's inner box (which lies inside its outline) as
        // the frame shows it, a pixel more than rounding.
        const std::vector<engine::mesh::Vec2> inner = in_frame(
            {{ib->lo_x, ib->lo_y}, {ib->hi_x, ib->lo_y}, {ib->hi_x, ib->hi_y}, {ib->lo_x, ib->hi_y}}, z, g, kW, kH);
        const float x0 = float((*box)[0]), y0 = float((*box)[1]);
        const float x1 = x0 + float((*box)[2]), y1 = y0 + float((*box)[3]);
        for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
            EXPECT_TRUE(inside_by(inner, x, y, 1.0f)) << x << ", " << y;
        EXPECT_GT((x1 - x0) * (y1 - y0), p.least_share * std::fabs(area_of(outline)));
    }
    const engine::Globals face_on = view_of(Mat4::identity(), {0, 0, d}, float(kW) / kH);
    // A piece before the screen over its middle.
    const GpuMesh covered = body_of({{{-0.1f * sw, -0.1f * sw, z - 0.01f * sw}, {0.1f * sw, 0.1f * sw, z + 0.02f * sw}}});
    EXPECT_FALSE(screen_only_pixels(covered, screen, face_on, kW, kH, 1.0f));
    // The eye behind the screen's plane.
    EXPECT_FALSE(screen_only_pixels(body, screen, view_of(Mat4::identity(), {0, 0, -d}, float(kW) / kH), kW, kH, 1.0f));
    // So close that the screen fills the frame: the pixels stop at its sides.
    const auto near = screen_only_pixels(body, screen, view_of(Mat4::identity(), {0, 0, 0.5f * sw}, float(kW) / kH), kW,
                                         kH, 1.0f);
    ASSERT_TRUE(near);
    EXPECT_LE((*near)[0] + (*near)[2], kW);
    EXPECT_LE((*near)[1] + (*near)[3], kH);
}

}  // namespace hidden_body_test
