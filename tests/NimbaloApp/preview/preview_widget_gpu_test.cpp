// The editor's preview end to end: a phone screenshot plays on the engine and
// shows in the widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <memory>

#include "NimbaloApp/preview/widgets/PreviewWidget.h"
#include "NimbaloApp/shell/ControllerPreview.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"

using namespace ostrel;

TEST(PreviewWidgetGpu, AScreenshotPlaysInTheWidget) {
    if (!QCoreApplication::instance()) {
        ostrel::setUpFonts();
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    fixtures::MediaFolder folder;
    const auto screenshot = folder / "screen.png";
    ASSERT_EQ(fixtures::writePicture(screenshot, 590, 1280, 3), "");  // phone-shaped

    auto clock = std::make_shared<fakes::VirtualScheduler>(1000);
    auto services = std::make_shared<SystemPreviewServices>([] { return std::make_unique<NullAudioOutput>(); }, clock,
                                                            std::make_shared<InlineWorkers>());
    auto preview = std::make_shared<PreviewController>(480, 270, services);  // 16:9, small for the software renderer
    ASSERT_TRUE(fakes::finishedNow(preview->load(screenshot))) << preview->error().value_or("");
    EXPECT_TRUE(preview->isPlaying());

    nimbalo::ControllerPreview shown(preview);
    nimbalo::PreviewWidget widget(shown);
    widget.resize(640, 640);
    widget.show();
    // The clock starts once the first frame is on screen.
    for (int i = 0; i < 4; ++i) {
        clock->advance(1.0 / 60);
        widget.step();
        (void)widget.grab();  // paints, as the screen would
    }
    EXPECT_EQ(preview->error(), std::nullopt);
    EXPECT_FALSE(preview->playback().waitsForFirstFrame());
    EXPECT_GT(preview->time(), 0.04);
    const QImage shot = widget.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(320, 40)), QColor(0, 0, 0));  // the bar above the 16:9 frame
    EXPECT_NE(QColor(shot.pixel(320, 320)), QColor(0, 0, 0));  // the scene
}
