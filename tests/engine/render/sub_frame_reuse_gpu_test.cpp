// Motion blur draws a run of equal sub-frames once, weighted by its length:
// the frame at time 0 (its first sub-frames held there) and a move that ends
// inside the shutter take fewer draws, and the pictures are those of every
// sub-frame drawn. A moving scene, a desk stage whose window light moves
// with time and a background in motion take every draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/render/Engine.h"
#include "stage_fixture.h"
#include "support/SlideMove.h"

namespace sub_frame_reuse_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

camera::CameraMove slide(float pan) { return fixtures::slideMove(pan); }

class SubFrameReuseGpu : public stage_test::SceneGpu {
protected:
    Texture input() {
        Texture t = device().create_texture({"input",
                                             {16, 32},
                                             1,
                                             1,
                                             TextureFormat::Bgra8UnormSrgb,
                                             TextureUsage::TextureBinding | TextureUsage::CopyDst});
        std::vector<uint8_t> px(16 * 32 * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = uint8_t(i / 4 % 16 * 16);
            px[i + 1] = uint8_t(i / 64 * 8);
            px[i + 2] = 220;
            px[i + 3] = 255;
        }
        device().queue().write_texture({t}, std::as_bytes(std::span(px)), {0, 16 * 4}, {16, 32});
        return t;
    }

    std::vector<uint8_t> blurred(Engine& e, const Texture& in, double t, double frame) {
        Texture out = device().create_texture(
            {"output",
             {kW, kH},
             1,
             1,
             TextureFormat::Bgra8UnormSrgb,
             TextureUsage::RenderAttachment | TextureUsage::TextureBinding | TextureUsage::CopySrc});
        EXPECT_TRUE(e.render_blurred(16, in.create_view(), out.create_view(), t, frame).ok());
        EXPECT_TRUE(e.wait().ok());
        const auto bytes = gpu_pixels::read_texture(device(), out);
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
        return {p, p + bytes.size()};
    }
};

int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int most = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
    return most;
}

}  // namespace

TEST_F(SubFrameReuseGpu, EqualSubFramesAreDrawnOnceWithTheSamePicture) {
    struct Case {
        const char* name;
        double t, frame;
        Stage stage;
        BackgroundMotion background;
        bool fewer;  // fewer draws than sub-frames
    };
    const Case cases[] = {
        {"moving throughout", 0.5, 1.0 / 30, Stage::none, BackgroundMotion::none, false},
        {"the first frame, held at time 0", 0.0, 0.5, Stage::none, BackgroundMotion::none, true},
        {"a move that ends inside the shutter", 1.5, 0.5, Stage::none, BackgroundMotion::none, true},
        {"the same, with a window light moving with time", 1.5, 0.5, Stage::concrete, BackgroundMotion::none, false},
        {"the same, with the background in motion", 1.5, 0.5, Stage::none, BackgroundMotion::silk, false},
    };
    const Texture in = input();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineConfig config = this->config();
        config.style.motion_blur = 1;
        config.style.stage = c.stage;
        config.style.bg_motion = c.background;
        auto e = make(config);
        ASSERT_TRUE(e);
        e->set_device_moves({slide(3.0f)});
        const auto reused = blurred(*e, in, c.t, c.frame);
        const FrameReport r = e->last_frame();
        ASSERT_GE(r.sub_frames, 4u);
        EXPECT_EQ(r.drawn_sub_frames < r.sub_frames, c.fewer) << r.drawn_sub_frames << " of " << r.sub_frames;
        e->reuse_equal_sub_frames(false);
        const auto every = blurred(*e, in, c.t, c.frame);
        EXPECT_EQ(e->last_frame().drawn_sub_frames, r.sub_frames);
        EXPECT_LE(largestDifference(reused, every), 1);
    }
}

// A cancelled export stops its frames between sub-frames; the engine then
// draws the next frame whole, as one that was never stopped.
TEST_F(SubFrameReuseGpu, AStoppedFrameDrawsNoFurtherSubFrameAndTheNextIsWhole) {
    EngineConfig config = this->config();
    config.style.motion_blur = 1;
    auto e = make(config);
    ASSERT_TRUE(e);
    e->set_device_moves({slide(3.0f)});
    const Texture in = input();
    const auto whole = blurred(*e, in, 0.5, 1.0 / 30);
    ASSERT_GE(e->last_frame().sub_frames, 4u);

    std::atomic<bool> stop{true};
    e->stop_when(&stop);
    Texture out = device().create_texture({"output",
                                           {kW, kH},
                                           1,
                                           1,
                                           TextureFormat::Bgra8UnormSrgb,
                                           TextureUsage::RenderAttachment | TextureUsage::CopySrc});
    const gpu::Status stopped = e->render_blurred(16, in.create_view(), out.create_view(), 0.5, 1.0 / 30);
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().code, ErrorCode::Stopped);
    EXPECT_EQ(e->last_frame().drawn_sub_frames, 0u);
    EXPECT_TRUE(e->wait().ok());

    stop = false;
    EXPECT_EQ(largestDifference(blurred(*e, in, 0.5, 1.0 / 30), whole), 0);
    e->stop_when(nullptr);
}

}  // namespace sub_frame_reuse_gpu_test
