// The stage while an export runs, in the whole editor over the real preview:
// the preview stops for the export, and stopped before a new motion has
// brought the device in (it plays from the start, as Auto-Create's template
// does just before its export) it shows the device where it settles, never
// the background alone for the export's whole length.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <chrono>
#include <string>
#include <variant>

#include "../EditorWholeRig.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/preview/widgets/PreviewWidget.h"
#include "support/EventPump.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

using test::EditorWholeRig;

// The recorded screen's pixels in a picture of the stage: its near-white
// ground, a colour of no part of the look's blue background or its shadows.
int screenPixels(const QImage& picture) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 190 && qBlue(p) < qRed(p) + 20) ++n;
        }
    return n;
}

// The stage that shows the window's preview now.
PreviewWidget* shownStage(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>())
        if (auto* stage = dynamic_cast<PreviewWidget*>(w); stage && stage->isVisible() && stage->hostsPreview())
            return stage;
    return nullptr;
}

bool running(const Exports& exports) {
    return std::holds_alternative<ExportState::Running>(exports.exportState().value);
}

TEST(StageDuringExport, AnExportStartedAsANewMotionEntersShowsTheDeviceNotTheBackgroundAlone) {
    EditorWholeRig rig;
    ASSERT_EQ(rig.error, "");
    ASSERT_TRUE(rig.open()) << rig.error;
    AppModel& m = rig.features().model;
    ASSERT_TRUE(fakes::pumpUntil([&] { return m.firstPassStep().has_value(); }, std::chrono::seconds(1200)));
    PreviewWidget* stage = shownStage(rig.window);
    ASSERT_NE(stage, nullptr);
    // A frame drawn after now, once it is on the stage.
    auto drawn = [&] {
        const auto frames = rig.controller->frames().framesRendered();
        const bool done = fakes::pumpUntil(
            [&] { return rig.controller->frames().framesRendered() > frames && !rig.controller->frames().isDrawing(); },
            std::chrono::seconds(600));
        EditorWholeRig::settle();
        return done;
    };
    // The device's own motion alone frames it, resting: no camera move.
    m.setShots({});
    rig.pause();
    m.preview().seek(m.preview().trimStart() + 4);
    ASSERT_TRUE(drawn());
    const QImage before = stage->grab().toImage();
    before.save(QString::fromStdString((shotsFolder() / "stage_before_export.png").string()), "PNG");
    ASSERT_GT(screenPixels(before), 500) << "the device is not on the stage before the export";

    // A new motion plays from the start, the device springing up from below
    // the frame; the export begins at once.
    SceneEdits::setMotion(m, ostrel::MotionPreset::float_);
    SceneEdits::setMotion(m, ostrel::MotionPreset::tiltSlide);
    ASSERT_TRUE(m.preview().isPlaying());
    Exports& exports = rig.features().exports;
    exports.setExportFolder(rig.movie.parent_path() / "exports");
    exports.startExport();
    ASSERT_TRUE(fakes::pumpUntil([&] { return running(exports); }, std::chrono::seconds(60)));
    EXPECT_FALSE(m.preview().isPlaying());
    // What the stage shows once the preview has drawn where it stopped.
    ASSERT_TRUE(drawn());
    const QImage during = stage->grab().toImage();
    during.save(QString::fromStdString((shotsFolder() / "stage_during_export.png").string()), "PNG");
    EXPECT_TRUE(running(exports));
    EXPECT_GT(screenPixels(during), 500) << "the stage shows the background alone at "
                                         << m.preview().time() << " s while the export runs";
}

}  // namespace
}  // namespace nimbalo
