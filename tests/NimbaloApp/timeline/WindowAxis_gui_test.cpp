// A window's time axis over its real preview controller: the views follow
// the controller's playhead on the next turn.
#include <gtest/gtest.h>

#include "../WidgetApp.h"
#include "../model/ModelTestKit.h"
#include "NimbaloApp/shell/ControllerPreview.h"
#include "NimbaloApp/timeline/WindowAxis.h"
#include "support/EventPump.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"

namespace nimbalo {
namespace window_axis_test {

TEST(WindowAxis, FollowsTheControllersPlayhead) {
    ensureWidgetApplication();
    fixtures::MediaFolder folder;
    ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", {}), "");
    auto controller = std::make_shared<ostrel::PreviewController>(64, 64, std::make_shared<fakes::FakeServices>());
    ASSERT_TRUE(fakes::finishedNow(controller->load(folder / "clip.mov")));
    controller->pause();
    test::VirtualScheduler clock;
    AppModel model(AppModel::Services{std::make_unique<ControllerPreview>(controller), &clock, nullptr, nullptr,
                                      nullptr, &test::inlineWorkers()});
    const AxisPreview axis = windowAxis(model);
    int heard = 0;
    QObject owner;
    const auto handle = followNextTurn(
        &owner, [&](std::function<void()> changed) { return axis.watch(changed); }, [&] { ++heard; });
    ASSERT_NE(handle, nullptr);
    axis.preview().seek(controller->duration() / 2);
    EXPECT_TRUE(fakes::pumpUntil([&] { return heard > 0; }));
    EXPECT_DOUBLE_EQ(axis.time(), controller->duration() / 2);
    model.tearDown();
}

TEST(WindowAxis, AFakePreviewGetsNoWatch) {
    test::ModelRig rig;
    const AxisPreview axis = windowAxis(rig.m());
    EXPECT_EQ(axis.watch([] {}), nullptr);
}

}  // namespace window_axis_test
}  // namespace nimbalo
