// Device and stage meshes are drawn in runs of one shading class, in the
// triangles' own order; the runs must cover every index exactly once.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/GpuMesh.h"

namespace shading_runs_test {

using namespace engine;

namespace {

// `count` triangles whose three corners have material `m` (`mixed`: the last
// corner has `other`) and streak amount `uv_y` (`last_uv_y`: the last corner's).
void add(mesh::Mesh& mesh, float m, uint32_t count, float other = -1, float uv_y = 0, float last_uv_y = NAN) {
    for (uint32_t t = 0; t < count; ++t) {
        for (int k = 0; k < 3; ++k) {
            mesh::Vertex v;
            v.material = (k == 2 && other >= 0) ? other : m;
            v.uv.y = (k == 2 && !std::isnan(last_uv_y)) ? last_uv_y : uv_y;
            mesh.indices.push_back(static_cast<uint32_t>(mesh.vertices.size()));
            mesh.vertices.push_back(v);
        }
    }
}

}  // namespace

TEST(ShadingRuns, BodyClassesFollowTheShadersOrder) {
    struct Case {
        float material;
        int32_t shading;
    };
    const Case cases[] = {{0, 3},   {1, 4},   {2, 5},   {3, 2},   {4, 6},   {5, 1},    {5.1f, 1},
                          {5.2f, 1}, {6, 7},  {7, 0},   {101, 4}, {105.1f, 1}, {100, 3}, {102, 5}};
    for (const Case& c : cases) EXPECT_EQ(body_shading_class(c.material), c.shading) << c.material;
    EXPECT_EQ(stage_shading_class(0), 0);
    EXPECT_EQ(stage_shading_class(1), 1);
    EXPECT_EQ(stage_shading_class(14), 2);
    EXPECT_EQ(stage_shading_class(-1), 3);
    EXPECT_EQ(stage_shading_class(17), 3);
}

TEST(ShadingRuns, KeepOrderAndFoldShortOrMixedRunsTogether) {
    mesh::Mesh m;
    add(m, 1, 60);      // glass: a long run
    add(m, 0, 10);      // metal: too short to pay for a pipeline
    add(m, 1, 5, 3);    // mixed corners
    add(m, 3, 50);      // own finish
    add(m, 3, 50, 6);   // own and frosted finish: mixed
    add(m, 4, 50);      // under glass
    const auto runs = shading_runs(m, Shading::body, 48);
    const std::vector<MeshRun> want = {{body_run_shading(4, -1), 0, 180},
                                       {-1, 180, 45},
                                       {body_run_shading(2, 0), 225, 150},
                                       {-1, 375, 150},
                                       {body_run_shading(6, 0), 525, 150}};
    EXPECT_EQ(runs, want);

    EXPECT_EQ(shading_runs(m, Shading::none), (std::vector<MeshRun>{{-1, 0, 675}}));
    EXPECT_TRUE(shading_runs(mesh::Mesh{}, Shading::body).empty());
}

// A finish streaks per run only where every corner of its triangles carries
// the same amount: between different amounts the pixel decides, as past a
// triangle's edge the interpolated amount may change sign.
TEST(ShadingRuns, AFinishsStreakIsFixedOnlyWhereItsCornersAgree) {
    struct Case {
        const char* name;
        float material, uv_y, last_uv_y;
        int32_t shading_class, streak;
    };
    const Case cases[] = {
        {"brushed", 3, -0.4f, NAN, 2, 1},         {"plain", 3, 0, NAN, 2, 0},
        {"grained", 6, 1.5f, NAN, 7, 0},           {"brushed under glass", 4, -1, NAN, 6, 1},
        {"brushed to plain", 3, -0.4f, 0, 2, -1}, {"two amounts", 3, -0.4f, -0.2f, 2, -1},
        {"metal frame", 0, -0.4f, NAN, 3, -1},    {"cover glass", 1, -0.4f, 0, 4, -1},
    };
    for (const Case& c : cases) {
        mesh::Mesh m;
        add(m, c.material, 60, -1, c.uv_y, c.last_uv_y);
        const auto runs = shading_runs(m, Shading::body, 48);
        ASSERT_EQ(runs.size(), 1u) << c.name;
        EXPECT_EQ(body_run_class(runs[0].shading), c.shading_class) << c.name;
        EXPECT_EQ(body_run_streak(runs[0].shading), c.streak) << c.name;
    }
    EXPECT_EQ(body_run_class(-1), -1);
    EXPECT_EQ(body_run_streak(-1), -1);
}

}  // namespace shading_runs_test
