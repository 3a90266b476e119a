// The automatic director through the window's real preview on the engine:
// a 10 s recording with three taps gets one camera shot over all of it.
#include <gtest/gtest.h>

#include <memory>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/ControllerPreview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace {

TEST(DirectorGpu, ThreeTapsGiveOneShotOverTheWholeRecording) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto movie = folder / "take.mov";
    fixtures::MovieSpec spec;  // 64 x 128
    spec.frames = 100;         // 10 s
    ASSERT_EQ(fixtures::writeMovie(movie, spec), "");

    auto clock = std::make_shared<fakes::VirtualScheduler>(1000);
    auto services = std::make_shared<ostrel::SystemPreviewServices>(
        [] { return std::make_unique<ostrel::NullAudioOutput>(); }, clock, std::make_shared<ostrel::InlineWorkers>());
    auto controller = std::make_shared<ostrel::PreviewController>(480, 270, services);
    ASSERT_TRUE(fakes::finishedNow(controller->load(movie))) << controller->error().value_or("");
    ostrel::InlineWorkers workers;
    auto model = std::make_unique<AppModel>(AppModel::Services{std::make_unique<ControllerPreview>(controller),
                                                               clock.get(), nullptr, nullptr, nullptr, &workers});
    Features features(*model);
    model->setFootage(ostrel::Footage::single(movie, 10));
    model->setSourceDuration(10);
    ostrel::TouchSet touches;
    touches.tracks = {ostrel::TouchSet::tap(2, 0.3f, 0.3f), ostrel::TouchSet::tap(5, 0.6f, 0.5f),
                      ostrel::TouchSet::tap(8, 0.4f, 0.7f)};
    model->setTouches(touches);
    for (int i = 0; i < 3; ++i) {
        clock->advance(1.0 / 60);
        controller->tick();
        controller->framePresented();
    }
    ASSERT_EQ(controller->error(), std::nullopt);

    ASSERT_TRUE(features.director.applyDirector());
    ASSERT_EQ(model->shots().size(), 1u);
    const auto& shot = model->shots()[0];
    EXPECT_EQ(shot.kind, ostrel::CameraMoveKind::keyframes);
    EXPECT_EQ(shot.start, 0);
    EXPECT_NEAR(shot.duration, 10, 0.05);
    EXPECT_TRUE(features.director.hasUntouchedDirectorMove());
    EXPECT_EQ(controller->error(), std::nullopt);
}

}  // namespace
}  // namespace nimbalo
