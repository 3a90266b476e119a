// The review's device outlines through the window's real preview on the
// engine: four screen and four body corners at each sampling time.
#include <gtest/gtest.h>

#include <memory>

#include "EngineWindow.h"
#include "OstrelKit/analysis/ReviewMeasures.h"

namespace nimbalo {
namespace {

TEST(ReviewDeviceSamplesGpu, FourScreenAndFourBodyCornersAtEachSamplingTime) {
    test::EngineWindow w(40);  // 4 s
    ASSERT_EQ(w.failure, "");
    AppModel* model = w.model.get();
    Features& features = *w.features;
    w.settle();
    ASSERT_EQ(w.controller->error(), std::nullopt);

    const double content = std::max(model->query().trimEnd() - model->query().trimStart(), 0.1);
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
