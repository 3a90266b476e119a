// The automatic director through the window's real preview on the engine:
// a 10 s recording with three taps gets one camera shot over all of it.
#include <gtest/gtest.h>

#include <memory>

#include "EngineWindow.h"

namespace nimbalo {
namespace {

TEST(DirectorGpu, ThreeTapsGiveOneShotOverTheWholeRecording) {
    test::EngineWindow w(100);  // 10 s
    ASSERT_EQ(w.failure, "");
    AppModel* model = w.model.get();
    Features& features = *w.features;
    model->setSourceDuration(10);
    ostrel::TouchSet touches;
    touches.tracks = {ostrel::TouchSet::tap(2, 0.3f, 0.3f), ostrel::TouchSet::tap(5, 0.6f, 0.5f),
                      ostrel::TouchSet::tap(8, 0.4f, 0.7f)};
    model->setTouches(touches);
    w.settle();
    ASSERT_EQ(w.controller->error(), std::nullopt);

    ASSERT_TRUE(features.director.applyDirector());
    ASSERT_EQ(model->shots().size(), 1u);
    const auto& shot = model->shots()[0];
    EXPECT_EQ(shot.kind, ostrel::CameraMoveKind::keyframes);
    EXPECT_EQ(shot.start, 0);
    EXPECT_NEAR(shot.duration, 10, 0.05);
    EXPECT_TRUE(features.director.hasUntouchedDirectorMove());
    EXPECT_EQ(w.controller->error(), std::nullopt);
}

}  // namespace
}  // namespace nimbalo
