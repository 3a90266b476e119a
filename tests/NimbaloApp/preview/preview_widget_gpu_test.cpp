// The editor's preview end to end: the sample recording made on first start
// plays on the engine and shows in the widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStandardPaths>

#include <cstdlib>
#include <memory>

#include "NimbaloApp/preview/PreviewWidget.h"
#include "NimbaloApp/preview/SampleRecording.h"
#include "NimbaloApp/shell/ControllerPreview.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "support/PreviewFakes.h"

using namespace ostrel;

TEST(PreviewWidgetGpu, SampleRecordingPlaysInTheWidget) {
    if (!QCoreApplication::instance()) {
        ostrel::setUpFonts();
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    QStandardPaths::setTestModeEnabled(true);  // the sample goes to a test folder
    const auto sample = nimbalo::sampleRecording();
    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(nimbalo::sampleRecording(), sample);  // made once

    auto clock = std::make_shared<fakes::VirtualScheduler>(1000);
    auto services = std::make_shared<SystemPreviewServices>([] { return std::make_unique<NullAudioOutput>(); }, clock,
                                                            std::make_shared<InlineWorkers>());
    auto preview = std::make_shared<PreviewController>(480, 270, services);  // 16:9, small for the software renderer
    ASSERT_TRUE(fakes::finishedNow(preview->load(*sample))) << preview->error().value_or("");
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
