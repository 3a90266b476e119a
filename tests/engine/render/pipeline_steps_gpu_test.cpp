// The construction's pipelines are built at once on several threads: each
// must land in its own field, and a refused one must reach the caller as the
// fault a one-by-one build would have thrown first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Resources.h"
#include "support/GpuTest.h"

namespace pipeline_steps_gpu_test {

using namespace engine;
using namespace engine::render;

using PipelineSteps = GpuTest;

TEST_F(PipelineSteps, EveryPipelineLandsInItsOwnField) {
    const Layouts layouts = make_layouts(device());
    Pipelines p;
    std::vector<par::Task> tasks;
    add_scene_pipelines(device(), layouts, 4, p, tasks);
    add_device_pipelines(device(), layouts, 4, p, tasks);
    add_output_pipelines(device(), layouts, gpu::TextureFormat::Bgra8UnormSrgb, p, tasks);
    par::run_all(tasks);
    make_stage_pipelines(device(), layouts, p);
    make_reflection_pipelines(device(), layouts, 4, p);
    make_general_pipelines(device(), layouts, 4, true, p);
    const std::vector<std::string> expected = {"bg",
                                               "shadow",
                                               "stage",
                                               "stage depth",
                                               "shadow map device",
                                               "shadow map stage",
                                               "phone",
                                               "device depth",
                                               "fs_occlusion",
                                               "fs_occlusion_smooth",
                                               "screen",
                                               "reflection body",
                                               "reflection screen",
                                               "overlay flat",
                                               "overlay scene",
                                               "device picture",
                                               "device picture reflection",
                                               "device picture shadow",
                                               "downsample",
                                               "final",
                                               "front titles",
                                               "face cam"};
    EXPECT_EQ(p.labels(), expected);
}

TEST_F(PipelineSteps, ARefusedPipelineFailsTheStepWithTheFirstFault) {
    const Layouts none;  // no pipeline can be made without its layout
    Pipelines p;
    try {
        make_device_pipelines(device(), none, 1, p);
        FAIL() << "no fault";
    } catch (const gpu::Fault& f) {
        EXPECT_STREQ(f.what(), "render pipeline \"phone\" has no layout");
    }
    try {
        make_scene_pipelines(device(), none, 1, p);
        FAIL() << "no fault";
    } catch (const gpu::Fault& f) {
        EXPECT_STREQ(f.what(), "render pipeline \"shadow\" has no layout");
    }
}

}  // namespace pipeline_steps_gpu_test
