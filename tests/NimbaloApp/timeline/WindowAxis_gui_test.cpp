// A window's time axis over its preview: the views follow the real
// controller's playhead on the next turn, and the fake's values alike.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "../WidgetApp.h"
#include "../model/ModelTestKit.h"
#include "NimbaloApp/preview/ControllerPreview.h"
#include "NimbaloApp/timeline/WindowAxis.h"
#include "support/EventPump.h"
#include "support/FakePreview.h"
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
    controller->playback().pause();
    test::VirtualScheduler clock;
    AppModel model(AppModel::Services{std::make_unique<ControllerPreview>(controller), &clock, nullptr, nullptr,
                                      nullptr, &test::inlineWorkers()});
    Features features(model);
    const AxisPreview axis = windowAxis(features);
    int heard = 0;
    QObject owner;
    const auto handle = followNextTurn(
        &owner, [&](std::function<void()> changed) { return axis.watch(changed); }, [&] { ++heard; });
    ASSERT_NE(handle, nullptr);
    axis.transport().seek(controller->duration() / 2);
    EXPECT_TRUE(fakes::pumpUntil([&] { return heard > 0; }));
    EXPECT_DOUBLE_EQ(axis.time(), controller->duration() / 2);
    // The seam's values are the controller's.
    EXPECT_DOUBLE_EQ(model.watch().bindableTime().value(), controller->duration() / 2);
    EXPECT_DOUBLE_EQ(model.watch().bindableDuration().value(), controller->duration());
    EXPECT_DOUBLE_EQ(model.watch().bindableTrimEnd().value(), controller->trimEnd());
    model.tearDown();
}

// Every value the views read is heard as it changes; the spans' watch
// stays still while only the playhead moves or plays.
TEST(WindowAxis, AFakePreviewsValuesAreWatchedToo) {
    test::ModelRig rig;
    const AxisPreview axis = windowAxis(rig.f());
    int heard = 0;
    int spans = 0;
    const auto watch = axis.watch([&] { ++heard; });
    const auto spanWatch = axis.watchSpans([&] { ++spans; });
    ASSERT_NE(watch, nullptr);
    ASSERT_NE(spanWatch, nullptr);
    fakes::FakePreview& p = *rig.preview;
    const struct {
        const char* change;
        std::function<void()> make;
        bool movesSpans;
    } cases[] = {
        {"seek", [&] { p.seek(4); }, false},
        {"play", [&] { p.play(); }, false},
        {"pause", [&] { p.pause(); }, false},
        {"trim start", [&] { p.setTrimEnds(1, std::nullopt); }, true},
        {"trim end", [&] { p.setTrimEnds(std::nullopt, 8); }, true},
        {"length", [&] { p.durationValue = 12; }, true},
    };
    for (const auto& c : cases) {
        const int before = heard;
        const int spansBefore = spans;
        c.make();
        EXPECT_GT(heard, before) << c.change;
        if (c.movesSpans)
            EXPECT_GT(spans, spansBefore) << c.change;
        else
            EXPECT_EQ(spans, spansBefore) << c.change;
    }
    EXPECT_DOUBLE_EQ(axis.time(), 4);
    EXPECT_DOUBLE_EQ(axis.times().trimStart, 1);
}

// A drag of one trim mark reaches the window's preview with only that bound,
// held by the trim rule.
TEST(WindowAxis, ATrimDragHandsOnOnlyTheBoundItMoves) {
    test::ModelRig rig;
    fakes::FakePreview& p = *rig.preview;
    p.durationValue = 10;
    p.setTrim(0, 10);
    AxisPreview axis = windowAxis(rig.f());
    p.trimEnds.clear();
    EXPECT_EQ(axis.setTrim(3, std::nullopt), (std::pair<double, double>{3, 10}));
    EXPECT_EQ(axis.setTrim(std::nullopt, 2), (std::pair<double, double>{3, 3.1}));
    ASSERT_EQ(p.trimEnds.size(), 2u);
    EXPECT_EQ(p.trimEnds[0].first, std::optional<double>(3));
    EXPECT_EQ(p.trimEnds[0].second, std::nullopt);
    EXPECT_EQ(p.trimEnds[1].first, std::nullopt);
    EXPECT_DOUBLE_EQ(p.trimEnds[1].second.value_or(-1), 3.1);
}

}  // namespace window_axis_test
}  // namespace nimbalo
