// A renderer's scene twin answers every question about the scene as the
// renderer does, after any set-ups given to both, and answers while the
// renderer is held by a frame being drawn.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../render/RendererFixture.h"
#include "OstrelBindings/FrameRenderer.h"
#include "OstrelBindings/RenderError.h"
#include "OstrelBindings/SceneTwin.h"
#include "ffi/FrameRendererCore.h"

namespace scene_twin_gpu_test {

using namespace render_fixture;
using ostrel::FrameRenderer;
using ostrel::FrameRendererProtocol;

// Equal numbers, NaN equal to NaN (a hidden outline).
bool same_numbers(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
    }
    return true;
}

std::string answers(FrameRendererProtocol& r) {
    std::string out;
    const auto put = [&out](const std::optional<std::vector<float>>& v) {
        if (!v) {
            out += "none;";
            return;
        }
        for (float f : *v) out += std::to_string(f) + ",";
        out += ";";
    };
    for (double t : {0.25, 1.0, 2.5}) {
        put(r.framePoint(t, 0.3f, 0.7f));
        put(r.screenPoint(t, 0.5f, 0.5f));
        put(r.extraFramePoint(0, t, 0.5f, 0.5f));
        put(r.extraScreenPoint(1, t, 0.4f, 0.4f));
        const auto focus = r.focusAt(t, 0.5f, 0.5f);
        out += focus ? std::to_string(*focus) + ";" : "none;";
    }
    return out;
}

}  // namespace scene_twin_gpu_test

TEST(SceneTwinGpu, ATwinAnswersAsItsRendererAfterTheSameSetUps) {
    using namespace scene_twin_gpu_test;
    ostrel::RenderSettings s = settings(96, 64);
    s.style.deviceYawDeg = 25;
    s.style.cameraYawDeg = 8;
    FrameRenderer r(s);
    const std::unique_ptr<FrameRendererProtocol> twin = ostrel::sceneTwinOf(r);
    ASSERT_TRUE(twin);
    ostrel::Style duo = s.style;
    duo.deviceSize = ostrel::DeviceSize::duo;
    ostrel::Style laptop = s.style;
    laptop.deviceSize = ostrel::DeviceSize::laptop;
    laptop.devicePitchDeg = -12;
    const std::vector<std::pair<std::string, std::function<void(FrameRendererProtocol&)>>> steps = {
        {"as made", [](FrameRendererProtocol&) {}},
        {"placement", [](FrameRendererProtocol& p) { p.setPrimaryPlacement(0.3f, -0.1f, 0.2f, 0.7f); }},
        {"extra devices",
         [](FrameRendererProtocol& p) {
             p.setExtraDevices({extra_device(-0.9f, 0, 10), extra_device(0.9f, 1, 3)});
         }},
        {"laptop look", [laptop](FrameRendererProtocol& p) { p.setStyle(laptop); }},
        {"preset", [](FrameRendererProtocol& p) { p.setPreset(ostrel::MotionPreset::tiltSlide); }},
        {"camera move", [&r](FrameRendererProtocol& p) { p.setCameraMoves({r.bakeMotion(3)}); }},
        {"foldable",
         [duo](FrameRendererProtocol& p) {
             p.setStyle(duo);
             ostrel::FoldMarker fold;
             fold.at = 1.0;
             fold.foldDeg = 40;
             fold.duration = 0.5;
             p.setFoldMarkers({fold});
         }},
        {"shown late", [](FrameRendererProtocol& p) { p.setPrimaryVisibleStart(0.5); }},
    };
    for (const auto& [name, step] : steps) {
        step(r);
        step(*twin);
        EXPECT_EQ(answers(*twin), answers(r)) << "after " << name;
        EXPECT_TRUE(
            same_numbers(twin->deviceOutlines({0.25, 1.0, 2.5}, 1.5f), r.deviceOutlines({0.25, 1.0, 2.5}, 1.5f)))
            << "after " << name;
        EXPECT_EQ(twin->bakeMotion(2), r.bakeMotion(2)) << "after " << name;
    }
    // A twin made later starts from the renderer's scene as it stands.
    EXPECT_EQ(answers(*ostrel::sceneTwinOf(r)), answers(r));
    expect_clean(r);
}

TEST(SceneTwinGpu, ATwinAnswersWhileItsRendererIsHeldByAFrame) {
    using namespace scene_twin_gpu_test;
    FrameRenderer r(settings(96, 64));
    const std::unique_ptr<FrameRendererProtocol> twin = ostrel::sceneTwinOf(r);
    ASSERT_TRUE(twin);
    std::future<std::optional<std::vector<float>>> answer;
    bool answered = false;
    {
        // What a frame being drawn holds for the whole frame.
        ffi::PoisonMutex::Guard drawing(ffi::box_of<ffi::RendererObject>(r.handle())->value.lock);
        answer = std::async(std::launch::async, [&twin] {
            twin->setPrimaryPlacement(0.4f, 0, 0, 0.6f);
            return twin->framePoint(1.0, 0.5f, 0.5f);
        });
        answered = answer.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
    }
    ASSERT_TRUE(answered) << "the twin waited for the frame";
    r.setPrimaryPlacement(0.4f, 0, 0, 0.6f);
    EXPECT_EQ(answer.get(), r.framePoint(1.0, 0.5f, 0.5f));

    auto in = solid(8, 8, 0, 0, 255);
    auto out = ostrel::Surface::make(96, 64, ostrel::Surface::BGRA);
    EXPECT_THROW(twin->renderFrame(1.0, in->handle(), out->handle()), ostrel::RenderError);
}
