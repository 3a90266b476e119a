// The automatic director through the window's real preview on the engine:
// a 10 s recording with three taps gets one camera shot over all of it.
#include <gtest/gtest.h>

#include <memory>

#include "EngineWindow.h"
#include "NimbaloApp/editing/PlanOnWorkers.h"

namespace nimbalo {
namespace {

// A 10 s recording with three taps.
void threeTaps(AppModel& model) {
    model.setSourceDuration(10);
    ostrel::TouchSet touches;
    touches.tracks = {ostrel::TouchSet::tap(2, 0.3f, 0.3f), ostrel::TouchSet::tap(5, 0.6f, 0.5f),
                      ostrel::TouchSet::tap(8, 0.4f, 0.7f)};
    model.setTouches(touches);
}

TEST(DirectorGpu, ThreeTapsGiveOneShotOverTheWholeRecording) {
    test::EngineWindow w(100);  // 10 s
    ASSERT_EQ(w.failure, "");
    AppModel* model = w.model.get();
    Features& features = *w.features;
    threeTaps(*model);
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

// The plan made on the director's own renderer (as on the workers) is the
// one the preview's gives, keyframe for keyframe.
TEST(DirectorGpu, ThePlanOnItsOwnRendererIsThePreviewsPlan) {
    test::EngineWindow w(100);  // 10 s
    ASSERT_EQ(w.failure, "");
    AppModel* model = w.model.get();
    Features& features = *w.features;
    threeTaps(*model);
    ostrel::Title title;
    title.text = "Plan your week";
    title.start = 1;
    title.duration = 3;
    title.y = 0.15f;
    model->setTitles({title});
    w.settle();
    const auto keysNow = [model] {
        auto keys = model->shots().at(0).keys;
        for (auto& k : keys) k.id = ostrel::Uuid();
        return keys;
    };

    ASSERT_TRUE(features.director.applyDirector());
    const auto onThePreview = keysNow();
    model->setShots({});
    w.settle();
    planOnWorkers(features);
    ASSERT_TRUE(fakes::finishedNow(features.director.direct(model->tasks().token())));
    EXPECT_EQ(keysNow(), onThePreview);
    EXPECT_EQ(w.controller->error(), std::nullopt);
}

}  // namespace
}  // namespace nimbalo
