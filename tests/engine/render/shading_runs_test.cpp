// Device and stage meshes are drawn in runs of one shading class, in the
// triangles' own order; the runs must cover every index exactly once.
#include <gtest/gtest.h>

#include "engine/render/GpuMesh.h"

namespace shading_runs_test {

using namespace engine;

namespace {

// `count` triangles whose three corners have material `m` (`mixed`: the last
// corner has `other`).
void add(mesh::Mesh& mesh, float m, uint32_t count, float other = -1) {
    for (uint32_t t = 0; t < count; ++t) {
        for (int k = 0; k < 3; ++k) {
            mesh::Vertex v;
            v.material = (k == 2 && other >= 0) ? other : m;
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
    const Case cases[] = {{0, 3},   {1, 4},   {2, 5},   {3, 2},   {4, 2},   {5, 1},    {5.1f, 1},
                          {5.2f, 1}, {6, 2},  {7, 0},   {101, 4}, {105.1f, 1}, {100, 3}, {102, 5}};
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
    add(m, 3, 50);      // finish
    add(m, 3, 50, 6);   // finish and frosted: the same class
    const auto runs = shading_runs(m, Shading::body, 48);
    const std::vector<MeshRun> want = {{4, 0, 180}, {-1, 180, 45}, {2, 225, 300}};
    EXPECT_EQ(runs, want);

    EXPECT_EQ(shading_runs(m, Shading::none), (std::vector<MeshRun>{{-1, 0, 525}}));
    EXPECT_TRUE(shading_runs(mesh::Mesh{}, Shading::body).empty());
}

}  // namespace shading_runs_test
