#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/Lens.h"
#include "engine/geometry/PhoneBody.h"
#include "support/MeshCheck.h"

namespace lens_test {

using namespace engine::hardware;
using engine::DeviceColor;
using engine::DeviceSize;
using engine::mesh::Mesh;
using engine::mesh::Vertex;

namespace {

// A builder with a phone's palette: frosted glass back when `tall`, metal otherwise.
Builder builder(bool tall) {
    Builder b;
    b.finishes = body_palette(DeviceSize::pro, DeviceColor::black, tall);
    return b;
}

const Finish PLATEAU{0.5f, 0.5f, 3, {0.3f, 0.3f, 0.3f}, 0};

float radius(const Vertex& v) { return std::hypot(v.pos.x, v.pos.y); }

}  // namespace

TEST(Optic, DiscWithLensLocalCoordinates) {
    struct Case {
        LensKind kind;
        float material, pupil, depth;
    };
    for (const Case& c : {Case{LensKind::round, 5, 0.43f, 0.21f}, Case{LensKind::iris, 5.1f, 0.37f, 0.21f},
                          Case{LensKind::telephoto, 5.2f, 0.30f, 0.32f}}) {
        Builder b = builder(true);
        b.shadow = 0.7f;
        b.glass = true;  // optics are never written as material 4
        optic(b, c.kind, 0.05f, 0.01f);
        const Mesh& m = b.mesh;
        ASSERT_EQ(m.vertices.size(), 97u);
        EXPECT_EQ(m.indices.size(), 3u * 96);
        EXPECT_EQ(m.vertices[0].uv, (Vec2{0, 0}));
        EXPECT_EQ(m.vertices[0].pos, (Vec3{0, 0, 0.01f}));
        for (size_t i = 1; i < 97; ++i) {
            const Vertex& v = m.vertices[i];
            EXPECT_NEAR(engine::mesh::length(v.uv), 1.0f, 1e-6f);
            EXPECT_NEAR(radius(v), 0.05f, 1e-6f);
        }
        EXPECT_EQ(m.vertices[1].uv, (Vec2{1, 0}));
        for (const Vertex& v : m.vertices) {
            EXPECT_EQ(v.material, c.material);
            EXPECT_EQ(v.pbr, (Vec2{c.pupil, c.depth}));
            EXPECT_EQ(v.color, (Vec3{0.2f, 0.38f, 0.52f}));
        }
        EXPECT_TRUE(meshcheck::valid_mesh(m));
    }
}

// On a frosted back a lens is its collar, collar top, dark ring and one optic
// of radius 0.87 R at 0.0156: no barrel, no dome.
TEST(Lens, FrostedBackDrawsTheOpticOnly) {
    const float R = 0.1f;
    Builder b = builder(true);
    lens(b, LensKind::iris, PLATEAU, R, 0.6f, 0.34f);
    const Mesh& m = b.mesh;
    // Skirt (5 rings), collar wall (1 band), collar top (11 bands), dark ring (1 band), optic.
    EXPECT_EQ(m.vertices.size(), 5u * 80 + 2 * 80 + 11 * 2 * 80 + 2 * 80 + 97);
    EXPECT_EQ(meshcheck::materials_of(m), (std::set<float>{3, 5.1f}));
    const Vertex& centre = m.vertices[m.vertices.size() - 97];
    EXPECT_EQ(centre.pos, (Vec3{0, 0, 0.0156f}));
    EXPECT_NEAR(radius(m.vertices.back()), 0.87f * R, 1e-6f);
    EXPECT_FLOAT_EQ(meshcheck::bounds(m).hi.z, 0.0196f);  // the collar's rounded top
    EXPECT_FALSE(b.glass);
    EXPECT_TRUE(meshcheck::valid_mesh(m));
}

// On a metal back the whole lens is built; its interior lies under the cover
// glass, and the aperture plane never sinks below 0.0015.
TEST(Lens, FullLensOnAMetalBack) {
    for (LensKind kind : {LensKind::round, LensKind::iris, LensKind::telephoto}) {
        for (float R : {0.03f, 0.083f, 0.12f}) {
            Builder b = builder(false);
            b.shadow = 0.05f;
            lens(b, kind, PLATEAU, R, 0.56f, 0.3f);
            const Mesh& m = b.mesh;
            EXPECT_FALSE(b.glass);
            EXPECT_EQ(b.shadow, 0.05f);
            const std::set<float> mats = meshcheck::materials_of(m);
            EXPECT_EQ(mats, (std::set<float>{3, 4}));
            const float B = std::fmax(0.0156f - 0.17f * R, 0.0015f);
            float lowest_inside = 1;
            for (const Vertex& v : m.vertices)
                if (v.material == 4) lowest_inside = std::fmin(lowest_inside, v.pos.z);
            EXPECT_FLOAT_EQ(lowest_inside, B) << static_cast<int>(kind) << " " << R;
            EXPECT_TRUE(meshcheck::valid_mesh(m));
        }
    }
}

TEST(Lens, IrisHasSixBladesWithTheirEdges) {
    const Finish blade{0.34f, 0.34f, 3, {0.02f, 0.021f, 0.025f}, 0.25f};
    const Finish edge{1, 0.2f, 3, {0.078f, 0.08f, 0.092f}, 0};
    auto count = [](const Mesh& m, const Finish& f) {
        size_t n = 0;
        for (const Vertex& v : m.vertices) n += v.color == f.color && v.pbr == (Vec2{f.metal, f.rough}) && v.uv.y == f.grain;
        return n;
    };
    Builder iris = builder(false);
    lens(iris, LensKind::iris, PLATEAU, 0.074f, 0.56f, 0.3f);
    EXPECT_EQ(count(iris.mesh, blade), 6u * 5);
    EXPECT_EQ(count(iris.mesh, edge), 6u * 8);
    Builder round = builder(false);
    lens(round, LensKind::round, PLATEAU, 0.074f, 0.56f, 0.3f);
    EXPECT_EQ(count(round.mesh, blade), 0u);
}

}  // namespace lens_test
