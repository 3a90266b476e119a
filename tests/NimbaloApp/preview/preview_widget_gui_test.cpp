#include <gtest/gtest.h>

#include "../WidgetApp.h"

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <memory>

#include "NimbaloApp/preview/widgets/PreviewWidget.h"
#include "NimbaloApp/shell/ControllerPreview.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/preview/Preview.h"
#include "support/EventPump.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"

using namespace ostrel;
using nimbalo::PreviewWidget;

namespace {

class PreviewWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureWidgetApplication();
        services = std::make_shared<fakes::FakeServices>();
        controller = std::make_shared<PreviewController>(1280, 720, services);
        preview = std::make_unique<nimbalo::ControllerPreview>(controller);
        ASSERT_EQ(fixtures::writeMovie(folder / "clip.mov", {}), "");
        ASSERT_TRUE(fakes::finishedNow(controller->load(folder / "clip.mov")));  // plays
    }

    fixtures::MediaFolder folder;
    std::shared_ptr<fakes::FakeServices> services;
    std::shared_ptr<PreviewController> controller;
    std::unique_ptr<nimbalo::ControllerPreview> preview;
};

}  // namespace

TEST_F(PreviewWidgetTest, TwoWidgetsOnOnePreviewTickItOncePerPeriod) {
    PreviewWidget first(*preview), second(*preview);
    first.resize(200, 200);
    second.resize(200, 200);
    first.show();
    second.show();  // the last one shown hosts the frames
    EXPECT_TRUE(second.hostsPreview());
    EXPECT_FALSE(first.hostsPreview());
    EXPECT_TRUE(first.timerRunning());
    for (int i = 0; i < 10; ++i) {
        services->clock_.advance(1.0 / 60);
        first.step();
        second.step();
    }
    EXPECT_EQ(first.ticks() + second.ticks(), 10);
    EXPECT_EQ(second.ticks(), 10);

    // The host leaves: at its next refresh the other widget takes the frames over and ticks.
    second.hide();
    EXPECT_FALSE(second.timerRunning());
    first.step();
    EXPECT_TRUE(first.hostsPreview());
    EXPECT_EQ(first.ticks(), 1);

    // A widget on another preview hosts and ticks that one, leaving this one's host be.
    nimbalo::ControllerPreview other(std::make_shared<PreviewController>(64, 64, services));
    PreviewWidget elsewhere(other);
    elsewhere.show();
    elsewhere.step();
    EXPECT_TRUE(elsewhere.hostsPreview());
    EXPECT_EQ(elsewhere.ticks(), 1);
    EXPECT_TRUE(first.hostsPreview());
}

TEST_F(PreviewWidgetTest, GrabShowsTheFrameAspectFitOnBlack) {
    services->current->fill = std::array<uint8_t, 4>{0, 0, 255, 255};  // red, as B G R A
    PreviewWidget widget(*preview);
    widget.resize(400, 400);
    widget.show();
    services->clock_.advance(1.0 / 60);
    widget.step();  // ticks and renders a red 16:9 frame
    const QImage shot = widget.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(400, 400));
    // 400 x 225 in the middle, bars of 87.5 above and below.
    EXPECT_EQ(QColor(shot.pixel(200, 200)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(5, 100)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(200, 40)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(200, 360)), QColor(0, 0, 0));

    // A narrow widget keeps the bars above and below, the frame as wide as the widget.
    widget.resize(100, 300);
    const QImage tall = widget.grab().toImage();
    EXPECT_EQ(QColor(tall.pixel(50, 150)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(tall.pixel(5, 150)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(tall.pixel(50, 5)), QColor(0, 0, 0));
}

TEST_F(PreviewWidgetTest, TheClockStartsOnceTheFirstFrameIsOnScreenThenTheWidgetDrivesIt) {
    // Loaded and playing, but the first frame waits for a widget to paint it.
    EXPECT_TRUE(controller->isPlaying());
    EXPECT_TRUE(controller->playback().waitsForFirstFrame());
    services->clock_.advance(0.5);  // however long the widget takes to come up
    PreviewWidget widget(*preview);
    widget.resize(640, 400);
    widget.show();
    EXPECT_TRUE(widget.hostsPreview());
    ASSERT_TRUE(fakes::pumpUntil([&] { return !controller->playback().waitsForFirstFrame(); }));
    ASSERT_FALSE(services->current->renders.empty());
    EXPECT_EQ(services->current->renders.front(), 0);
    EXPECT_EQ(controller->time(), 0);

    // Then each refresh of the widget moves the playhead and renders.
    const size_t renders = services->current->renders.size();
    const int ticks = widget.ticks();
    services->clock_.advance(0.1);
    widget.step();
    EXPECT_EQ(widget.ticks(), ticks + 1);
    EXPECT_GT(services->current->renders.size(), renders);
    EXPECT_NEAR(controller->time(), 0.1, 1e-9);
}
