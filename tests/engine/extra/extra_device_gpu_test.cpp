// Extra devices on the software renderer: meshes, uniform buffers and scene
// bind groups when the list is set, and the per-frame bind groups that put
// each recording on its screen or into its face-cam bubble.
#include <gtest/gtest.h>

#include "engine/extra/GpuExtraDevice.h"
#include "engine/geometry/PhoneMesh.h"
#include "support/GpuTest.h"

namespace extra_device_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

// A stand-in for a loaded model: the engine hands it over as a DeviceModel
// and reads it back through the model callback.
struct FakeModel {
    mesh::Mesh body;
    mesh::Mesh screen;
    mesh::PhoneDims dims;
    float screen_aspect = 0.5f;
};

mesh::PhoneDims plain_dims(const ExtraDeviceConfig& c, float aspect) {
    return mesh::PhoneDims::for_device(c.flat, c.device_size, aspect, 0.05f + 0.2f * c.corner_radius);
}

class ExtraDeviceGpu : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        globals_layout_ = device().create_bind_group_layout(
            {"globals",
             {BindGroupLayoutEntry::uniform(0, ShaderStage::Vertex | ShaderStage::Fragment),
              BindGroupLayoutEntry::texture(1, ShaderStage::Fragment), BindGroupLayoutEntry::sampler(2, ShaderStage::Fragment),
              BindGroupLayoutEntry::texture(3, ShaderStage::Fragment)}});
        video_.layout = device().create_bind_group_layout(
            {"video",
             {BindGroupLayoutEntry::texture(0, ShaderStage::Fragment), BindGroupLayoutEntry::sampler(1, ShaderStage::Fragment),
              BindGroupLayoutEntry::texture(2, ShaderStage::Fragment), BindGroupLayoutEntry::texture(3, ShaderStage::Fragment)}});
        video_.sampler = device().create_sampler({"video"});
        video_.background = picture("background");
        video_.small_picture = picture("blurred video");
    }

    TextureView picture(const char* label) {
        return device()
            .create_texture({label, {4, 4}, 1, 1, TextureFormat::Rgba16Float, TextureUsage::TextureBinding | TextureUsage::CopyDst})
            .create_view();
    }

    EnvBinding env() {
        EnvLevels levels;
        for (int i = 0; i < envmap::kLevelCount; ++i) levels[i].assign(size_t(512 >> i) * (256 >> i) * 4, 0x3C00);
        return {env_texture(device(), queue(), levels), env_sampler(device()), picture("occlusion")};
    }

    ExtraDeviceResources resources() {
        ExtraDeviceResources r{device(), globals_layout_, env(), plain_dims, {}, {}};
        r.model_shape = [](const engine::model::DeviceModel& m) {
            const auto& f = reinterpret_cast<const FakeModel&>(m);
            return ModelShape{&f.body, &f.screen, f.dims, f.screen_aspect};
        };
        r.picture = [this](const engine::model::DeviceModel&) {
            ++pictures_made_;
            return std::shared_ptr<const GpuPicture>();
        };
        return r;
    }

    BindGroupLayout globals_layout_;
    VideoBinding video_;
    int pictures_made_ = 0;
};

}  // namespace

TEST_F(ExtraDeviceGpu, BuildsEachConfiguredDeviceInOrder) {
    auto fake = std::make_shared<FakeModel>();
    fake->dims = plain_dims({}, 0.5f);
    fake->body = mesh::phone_body_island(fake->dims, DeviceColor::black, false, {0, 0, 0});
    fake->screen = mesh::phone_screen(fake->dims);

    std::vector<ExtraDeviceConfig> configs(3);
    configs[0].screen_aspect = 0.0f;  // built as 0.1
    configs[0].crop_x = 0.1f;
    configs[0].crop_w = 0.8f;
    configs[1].screen_aspect = 0.6f;
    configs[1].face_cam = FaceCamLayout{};
    configs[2].screen_aspect = 2.0f;  // wider than the model's 0.5 screen
    configs[2].model = std::shared_ptr<const engine::model::DeviceModel>(fake, reinterpret_cast<const engine::model::DeviceModel*>(fake.get()));

    const auto devices = build_extra_devices(resources(), configs);
    ASSERT_EQ(devices.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const GpuExtraDevice& d = devices[i];
        EXPECT_EQ(d.uniforms.label(), "extra globals " + std::to_string(i));
        EXPECT_EQ(d.uniforms.size(), 1936u);
        EXPECT_EQ(d.globals.label(), "globals");
        EXPECT_EQ(d.body.vertices.label(), "extra body");
        EXPECT_EQ(d.body.indices.label(), "extra body");
        EXPECT_EQ(d.screen.vertices.label(), "extra screen");
        EXPECT_GT(d.body.index_count, 0u);
        EXPECT_EQ(d.config.screen_aspect, configs[i].screen_aspect);
    }
    // Procedural: the recording's aspect (at least 0.1), the crop as configured.
    EXPECT_EQ(devices[0].aspect, 0.1f);
    EXPECT_EQ(devices[0].dims, plain_dims(configs[0], 0.1f));
    EXPECT_EQ(devices[0].crop, (extra::Crop{0.1f, 0.0f, 0.8f, 1.0f}));
    const mesh::Mesh body0 = mesh::phone_body_island(devices[0].dims, configs[0].device_color, configs[0].device_logo, {0, 0, 0});
    EXPECT_EQ(devices[0].body.index_count, body0.indices.size());
    EXPECT_EQ(devices[0].body.vertices.size(), body0.vertices.size() * 56);
    EXPECT_EQ(devices[0].body.indices.size(), body0.indices.size() * 4);
    // With a model: its meshes and dims, its screen aspect, the crop cut at both sides.
    EXPECT_EQ(devices[2].aspect, 0.5f);
    EXPECT_EQ(devices[2].dims, fake->dims);
    EXPECT_EQ(devices[2].crop, (extra::Crop{0.375f, 0.0f, 0.25f, 1.0f}));
    EXPECT_EQ(devices[2].screen.index_count, fake->screen.indices.size());
    EXPECT_EQ(pictures_made_, 1);

    EXPECT_TRUE(build_extra_devices(resources(), {}).empty());
}

TEST_F(ExtraDeviceGpu, PerFrameBindGroups) {
    std::vector<ExtraDeviceConfig> configs(4);
    for (auto& c : configs) {
        c.screen_aspect = 0.5f;
        c.start = 1.0;
        c.end = 3.0;
    }
    configs[1].face_cam = FaceCamLayout{};
    configs[3].start = 5.0;
    configs[3].end = 5.0;
    const auto devices = build_extra_devices(resources(), configs);
    // Three picture slots for four devices; slot 2 is empty.
    const std::vector<std::optional<TextureView>> pictures = {picture("rec 0"), picture("rec 1"), std::nullopt};

    const auto video = extra_video_groups(device(), video_, devices, 2.0, pictures);
    ASSERT_EQ(video.size(), 4u);
    ASSERT_TRUE(video[0]);
    EXPECT_EQ(video[0]->label(), "video");
    EXPECT_FALSE(video[1]);  // a face-cam device shows only in its bubble
    EXPECT_FALSE(video[2]);  // its slot is empty
    EXPECT_FALSE(video[3]);  // not live, and past the last slot
    const auto faces = extra_face_cam_groups(device(), video_, devices, 2.0, pictures);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].first, 1u);
    EXPECT_EQ(faces[0].second.label(), "face cam video");

    // Outside every device's window nothing is bound.
    for (const auto& g : extra_video_groups(device(), video_, devices, 4.0, pictures)) EXPECT_FALSE(g);
    EXPECT_TRUE(extra_face_cam_groups(device(), video_, devices, 0.5, pictures).empty());
}

TEST_F(ExtraDeviceGpu, NewEnvironmentRebindsEveryDevice) {
    ExtraDeviceResources res = resources();
    auto devices = build_extra_devices(res, std::vector<ExtraDeviceConfig>(2));
    const auto before = devices[1].globals.state();
    res.env = env();
    rebind_extra_devices(res, devices);
    EXPECT_NE(devices[1].globals.state(), before);
    EXPECT_EQ(devices[1].globals.label(), "globals");
}

}  // namespace extra_device_gpu_test
