// An undo or redo that puts back every field the preview draws asks the live
// preview for one frame, however many fields it writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/preview/ControllerPreview.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"

namespace nimbalo {
namespace {

TEST(UndoRender, AnUndoAndARedoOfEveryDrawnFieldAskForOneFrameEach) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    fixtures::MovieSpec spec;
    spec.frames = 20;
    ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", spec), "");
    auto services = std::make_shared<fakes::FakeServices>();
    auto controller = std::make_shared<ostrel::PreviewController>(320, 180, services);
    ostrel::InlineWorkers workers;
    AppModel m(AppModel::Services{std::make_unique<ControllerPreview>(controller), &services->clock_, nullptr,
                                  nullptr, nullptr, &workers});
    Features features(m);
    ASSERT_TRUE(fakes::finishedNow(controller->load(folder / "clip.mov")));
    m.setFootage(ostrel::Footage::single(folder / "clip.mov", 2));
    for (int i = 0; i < 6; ++i) {  // its first frames, as the window's refreshes draw them
        services->clock_.advance(1.0 / 60);
        controller->playback().tick();
        controller->playback().framePresented();
    }
    controller->playback().pause();
    services->clock_.advance(1);
    m.resetHistory();

    // One step that changes every field the preview draws.
    const int64_t start = m.historyPosition();
    m.updateStyle([](ostrel::Style& s) { s.reflection = 0.3f; });
    ostrel::Title title;
    title.start = 0.5;
    m.setTitles({title});
    m.updateCards([](ostrel::CardSettings& c) { c.outro = true; });
    m.setCallouts({ostrel::Callout{}});
    m.updateCaptions([](ostrel::CaptionTrack& c) { c.enabled = false; });
    m.setShots({ostrel::CameraShot{}});
    m.setCrop(ostrel::CropSettings{0.1f, 0, 0, 0});
    m.setPrimaryPlacement(ostrel::PrimaryPlacement{0.2f, 0, 0, 1});
    m.setPrimaryVisibleEnd(1.5);
    m.setRotationMarkers({ostrel::DeviceRotation{}});
    m.setFoldMarkers({ostrel::DeviceFold{}});
    m.setCensors({ostrel::Censor{}});
    services->clock_.advance(1);
    ASSERT_TRUE(m.endOneStep(start).has_value());
    ASSERT_TRUE(m.canUndo());

    auto framesFor = [&](const std::function<void()>& step) {
        const auto frames = [&] { return std::count(services->log.begin(), services->log.end(), "render"); };
        const auto before = frames();
        step();
        for (int i = 0; i < 120; ++i) services->clock_.advance(1.0 / 60);  // two seconds of turns, no playback
        return frames() - before;
    };
    // Drawn once, by the renderer made for the restored crop, with everything in.
    EXPECT_EQ(framesFor([&] { m.undo(); }), 1);
    EXPECT_EQ(services->current->renders.size(), 1u);
    EXPECT_EQ(services->settings.back().cropX, 0.0f);
    EXPECT_EQ(framesFor([&] { m.redo(); }), 1);
    EXPECT_EQ(services->current->renders.size(), 1u);
    EXPECT_FLOAT_EQ(services->settings.back().style.reflection, 0.3f);
}

}  // namespace
}  // namespace nimbalo
