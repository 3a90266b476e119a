// The editor's preview end to end: a phone screenshot plays on the engine and
// shows in the widget, and playing too slow for the budget shows its
// smallest frames there scaled up to the stage.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "NimbaloApp/preview/widgets/PreviewWidget.h"
#include "NimbaloApp/preview/ControllerPreview.h"
#include "OstrelBindings/Surface.h"
#include "OstrelKit/preview/Preview.h"
#include "OstrelKit/preview/SystemServices.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"
#include "support/Shots.h"
#include "support/SlowPreview.h"

using namespace ostrel;

namespace {

QImage imageOf(const Surface& s) {
    const QImage view(reinterpret_cast<const uchar*>(s.base()), int(s.width()), int(s.height()),
                      qsizetype(s.bytesPerRow()), QImage::Format_ARGB32_Premultiplied);
    return view.convertToFormat(QImage::Format_RGB32);
}

// Levels a channel apart on average, over the whole picture.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

bool isBlack(QRgb p) { return qRed(p) + qGreen(p) + qBlue(p) == 0; }

}  // namespace

TEST(PreviewWidgetGpu, AScreenshotPlaysInTheWidget) {
    ensureApplication<QApplication>();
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

// Half-size frames of 600 ms miss 24 pictures a second: playing makes the
// three-eighths renderer and steps to it, and the widget shows its frame
// filling the stage as it did the half-size one. At one time the step from
// half size to three eighths, both scaled up, changes the picture less than
// the step from the full size to half size does.
TEST(PreviewWidgetGpu, PlayingBelowTheBudgetShowsThreeEighthsOfTheFrameFillingTheStage) {
    ensureApplication<QApplication>();
    fixtures::MediaFolder folder;
    const auto file = folder / "clip.mov";
    ASSERT_EQ(fixtures::writeMovie(file, {.frames = 400}), "");
    constexpr int W = 640, H = 360;
    fakes::SlowPreview slow(W, H);
    ASSERT_TRUE(fakes::finishedNow(slow.preview.load(file))) << slow.preview.error().value_or("");
    // The widget paints the frames; the test steps the clock.
    nimbalo::ControllerPreview shown(std::shared_ptr<PreviewController>(std::shared_ptr<void>(), &slow.preview));
    nimbalo::PreviewWidget widget(shown);
    widget.resize(660, 480);
    widget.show();
    const auto width = [&] {
        const auto out = slow.preview.frames().lastOutput();
        return out ? out->width() : 0u;
    };
    slow.playUntil([&] { return width() == 240; }, 6000);
    ASSERT_EQ(slow.preview.error(), std::nullopt);
    ASSERT_EQ(width(), 240u) << "playing stepped to three eighths of 640 x 360";
    EXPECT_EQ(slow.preview.frames().lastOutput()->height(), 136u);
    ASSERT_EQ(slow.services->lighters.size(), 3u);

    const auto png = saveShot(widget, "preview-playing-three-eighths.png");
    ASSERT_FALSE(png.empty());
    const QImage grabbed(QString::fromStdString(png.string()));
    ASSERT_EQ(grabbed.size(), QSize(660, 480));
    // 660 x 371 at 16:9 (the frame's 240 x 136 is a shade taller), centred on black bars.
    EXPECT_TRUE(isBlack(grabbed.pixel(330, 20)));
    EXPECT_TRUE(isBlack(grabbed.pixel(330, 460)));
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{3, 60}, {656, 60}, {3, 420}, {656, 420}, {330, 240}})
        EXPECT_FALSE(isBlack(grabbed.pixel(x, y))) << "the frame fills the stage at " << x << "," << y;

    // One time drawn by each lighter renderer as playing left them set up.
    slow.pauseAt(1.25);
    const std::unique_ptr<Surface> input = Surface::make(64, 128);
    for (uint32_t y = 0; y < 128; ++y)
        for (uint32_t x = 0; x < 64; ++x) {
            const uint8_t px[4] = {uint8_t(4 * x), uint8_t(2 * y), uint8_t(255 - 2 * y), 255};
            std::memcpy(input->row(y).data() + 4 * x, px, 4);
        }
    std::vector<QImage> drawn;
    for (fakes::SampleNotingRenderer* r : slow.services->lighters) {
        const std::unique_ptr<Surface> out = Surface::make(r->settings.width, r->settings.height);
        r->renderFrameWithBackground(slow.preview.timeline().outputTime(1.25), 1.0 / 60, 1, input->handle(), 0,
                                     out->handle());
        drawn.push_back(imageOf(*out).scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    const double toHalf = meanDifference(drawn[0], drawn[1]), toThreeEighths = meanDifference(drawn[1], drawn[2]);
    EXPECT_GT(toThreeEighths, 0) << "three eighths is drawn smaller, not the half-size frame again";
    EXPECT_LT(toThreeEighths, toHalf) << "full size to half " << toHalf << ", half to three eighths " << toThreeEighths;
}
