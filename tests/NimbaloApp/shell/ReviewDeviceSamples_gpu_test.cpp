// The review's device outlines through the window's real preview on the
// engine: four screen and four body corners at each sampling time.
#include <gtest/gtest.h>

#include <memory>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/shell/ControllerPreview.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/analysis/ReviewMeasures.h"
#include "OstrelKit/preview/SystemServices.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"
#include "support/VirtualScheduler.h"

namespace nimbalo {
namespace {

TEST(ReviewDeviceSamplesGpu, FourScreenAndFourBodyCornersAtEachSamplingTime) {
    ensureGuiApplication();
    fixtures::MediaFolder folder;
    const auto movie = folder / "take.mov";
    fixtures::MovieSpec spec;  // 64 x 128
    spec.frames = 40;          // 4 s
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
    model->setFootage(ostrel::Footage::single(movie, 4));
    for (int i = 0; i < 3; ++i) {
        clock->advance(1.0 / 60);
        controller->tick();
        controller->framePresented();
    }
    ASSERT_EQ(controller->error(), std::nullopt);

    const double content = std::max(model->preview().trimEnd() - model->preview().trimStart(), 0.1);
    const auto times = ostrel::Review::deviceTimes(content, true, false);
    ASSERT_FALSE(times.empty());
    for (auto shape : {std::optional<ostrel::OutputAspect>(), std::optional(ostrel::OutputAspect::portrait)}) {
        const auto samples = features.review.deviceSamples(shape);
        ASSERT_EQ(samples.size(), times.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            EXPECT_DOUBLE_EQ(samples[i].time, times[i]);
            EXPECT_EQ(samples[i].screen.size(), 4u);
            EXPECT_EQ(samples[i].body.size(), 4u);
            EXPECT_GT(samples[i].bodyBox.width, 0);
        }
    }
    // The recording's own shape reaches the review.
    EXPECT_NEAR(features.review.reviewInput().screenAspect, 0.5, 1e-3);
}

}  // namespace
}  // namespace nimbalo
