// A renderer whose GPU device is lost reports the loss once, then builds a
// new engine with the same settings and scene and draws as before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "RendererFixture.h"
#include "engine/gpu/Queue.h"

namespace device_loss_gpu_test {

using namespace render_fixture;
using ostrel::FrameRenderer;
using ostrel::RenderError;
using ostrel::Surface;

namespace {

constexpr uint32_t kSize = 64;

std::vector<std::byte> pixels(const Surface& s) {
    std::vector<std::byte> all;
    for (uint32_t y = 0; y < s.height(); ++y) {
        const std::byte* row = s.base() + y * s.bytesPerRow();
        all.insert(all.end(), row, row + kSize * 4);
    }
    return all;
}

std::vector<std::byte> render(FrameRenderer& r, const Surface& in) {
    auto out = Surface::make(kSize, kSize);
    r.renderFrame(0.5, in.handle(), out->handle());
    return pixels(*out);
}

// The text of the RenderError `f` throws, or "" when it throws none.
template <class F>
std::string refusal(F&& f) {
    try {
        f();
    } catch (const RenderError& e) {
        EXPECT_EQ(e.kind(), RenderError::Case::Gpu);
        return e.message();
    }
    return "";
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Sets KESTRUNE_GPU for its lifetime; the value before comes back after.
class GpuChoice {
public:
    explicit GpuChoice(const char* value) {
        if (const char* v = std::getenv("KESTRUNE_GPU")) before_ = v;
        ::setenv("KESTRUNE_GPU", value, 1);
    }
    ~GpuChoice() {
        if (before_)
            ::setenv("KESTRUNE_GPU", before_->c_str(), 1);
        else
            ::unsetenv("KESTRUNE_GPU");
    }

private:
    std::optional<std::string> before_;
};

TEST(DeviceLossGpu, LossIsReportedOnceThenTheSameSceneIsDrawnOnANewDevice) {
    FrameRenderer r(settings(kSize, kSize));
    auto in = solid(8, 16, 0, 0, 255);
    const auto centred = render(r, *in);
    // Scene state set after construction must come back with the new device.
    r.setPrimaryPlacement(0.3f, 0.1f, 0, 0.8f);
    const auto placed = render(r, *in);
    ASSERT_NE(placed, centred) << "the placement must show in the picture";

    engine::gpu::inject_device_loss();
    const std::string lost = refusal([&] { render(r, *in); });
    EXPECT_EQ(count(lost, "lost"), 1u) << lost;
    EXPECT_EQ(lost.rfind("the GPU device was lost", 0), 0u) << lost;

    EXPECT_EQ(render(r, *in), placed);
    expect_clean(r);
}

TEST(DeviceLossGpu, AFailedRebuildFailsItsRenderAndALaterRenderTriesAgain) {
    FrameRenderer r(settings(kSize, kSize));
    auto in = solid(8, 16, 0, 0, 255);
    const auto centred = render(r, *in);
    engine::gpu::inject_device_loss();
    EXPECT_NE(refusal([&] { render(r, *in); }), "");
    {
        GpuChoice no_gpu("none");
        const std::string reopen = refusal([&] { render(r, *in); });
        EXPECT_EQ(reopen.rfind("the GPU device was lost and no new one could be opened", 0), 0u) << reopen;
        EXPECT_NE(reopen.find("KESTRUNE_GPU"), std::string::npos) << reopen;
        // Set-up never fails; it is kept for the engine still to be built.
        r.setPrimaryPlacement(0.3f, 0.1f, 0, 0.8f);
    }
    const auto placed = render(r, *in);
    EXPECT_NE(placed, centred);
    expect_clean(r);
}

}  // namespace

}  // namespace device_loss_gpu_test
