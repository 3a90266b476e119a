// The selected zoom area drawn over the real live preview on the engine: its
// corners are where the preview projects the device's screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../WidgetApp.h"
#include "NimbaloApp/canvas/PreviewCanvasPoints.h"
#include "NimbaloApp/canvas/widgets/AreasLayer.h"
#include "NimbaloApp/canvas/widgets/CanvasView.h"
#include "NimbaloApp/canvas/widgets/EditingOverlay.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/preview/ControllerPreview.h"
#include "OstrelBindings/FontSetup.h"
#include "OstrelKit/preview/SystemServices.h"
#include "support/FakeCursorStack.h"
#include "support/MediaFixtures.h"
#include "support/PreviewFakes.h"
#include "support/Shots.h"

namespace nimbalo {
namespace {

// Shows the preview's last frame, fitted, as the window's preview widget does.
class FrameStage final : public QWidget {
public:
    explicit FrameStage(std::shared_ptr<ostrel::PreviewController> preview) : preview_(std::move(preview)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        const QImage frame = preview_->frames().lastFrameImage();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!frame.isNull()) painter.drawImage(QRectF(rect()), frame);
    }

private:
    std::shared_ptr<ostrel::PreviewController> preview_;
};

TEST(CanvasZoomAreaGpu, TheZoomAreaSitsOnTheDevicesScreen) {
    if (!QCoreApplication::instance()) ostrel::setUpFonts();
    ensureWidgetApplication();
    fixtures::MediaFolder folder;
    const auto movie = folder / "take.mov";
    fixtures::MovieSpec spec;
    spec.width = 120;
    spec.height = 260;
    spec.frames = 30;
    ASSERT_EQ(fixtures::writeMovie(movie, spec), "");

    auto clock = std::make_shared<fakes::VirtualScheduler>(1000);
    auto services = std::make_shared<ostrel::SystemPreviewServices>(
        [] { return std::make_unique<ostrel::NullAudioOutput>(); }, clock, std::make_shared<ostrel::InlineWorkers>());
    auto controller = std::make_shared<ostrel::PreviewController>(480, 270, services);
    ASSERT_TRUE(fakes::finishedNow(controller->load(movie))) << controller->error().value_or("");

    ostrel::InlineWorkers workers;
    auto model = std::make_unique<AppModel>(AppModel::Services{std::make_unique<ControllerPreview>(controller),
                                                               clock.get(), nullptr, nullptr, nullptr, &workers});
    Features features(*model);
    model->setFootage(ostrel::Footage::single(movie, 3));
    // A zoom later in the video, so the camera is still wide now.
    auto zoom = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 5, 2);
    zoom.rect = {0.15f, 0.3f, 0.7f, 0.25f};
    model->setShots({zoom});
    model->window().setMode(AppMode::edit);
    model->select(Selection::shot(zoom.id));

    // The first frames, as the display would show them.
    for (int i = 0; i < 4; ++i) {
        clock->advance(1.0 / 60);
        controller->playback().tick();
        controller->playback().framePresented();
    }
    // Past the device's entrance, where it rests in the frame.
    controller->playback().pause();
    controller->playback().seek(2.0);
    for (int i = 0; i < 2; ++i) {
        clock->advance(1.0 / 60);
        controller->playback().tick();
        controller->playback().framePresented();
    }
    ASSERT_EQ(controller->error(), std::nullopt);
    ASSERT_FALSE(controller->frames().lastFrameImage().isNull());

    PreviewCanvasPoints points(model->query());
    fakes::FakeCursorStack cursors;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    CanvasParts parts;
    parts.stage = new FrameStage(controller);
    parts.points = &points;
    parts.preview = &model->faces();
    parts.cursors = &cursors;
    auto* canvas = new CanvasView(features, parts, false);
    layout->addWidget(canvas);
    window.resize(760, 500);
    window.show();
    canvas->refresh();

    auto* overlay = canvas->editingOverlay();
    const auto corners = overlay->areas().corners(QSizeF(overlay->size()));
    ASSERT_TRUE(corners) << "the area's corners are off the screen";
    const QImage picture = window.grab().toImage();
    const QPoint origin = overlay->geometry().topLeft();
    for (const QPointF& c : *corners) {
        EXPECT_TRUE(QRectF(overlay->rect()).contains(c));
        // Each handle is a white disc.
        EXPECT_EQ(QColor(picture.pixel((c + QPointF(origin)).toPoint())), QColor(Qt::white));
    }
    // The quad is narrower than the stage: it lies on the device, not over the frame.
    EXPECT_LT((*corners)[1].x() - (*corners)[0].x(), overlay->width() * 0.6);
    EXPECT_FALSE(saveShot(window, "canvas-zoom-area.png").empty());
}

// A phone-shaped take: a white display over a dark keypad of light keys.
void calculatorPicture(int, uint8_t* rgb, int stride) {
    constexpr int w = 118, h = 256;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = rgb + y * stride + x * 3;
            const bool display = y < 90;
            const bool key = y >= 190 && (x % 28) >= 4 && (x % 28) < 24 && ((y - 190) % 22) < 16;
            const uint8_t level = display ? 245 : key ? 170 : 25;
            p[0] = key ? 250 : level, p[1] = key ? 140 : level, p[2] = key ? 40 : level;
        }
}

// The first pass lays a custom move over the whole take; a zoom drawn onto
// the keypad later frames the keypad with the move under it as without it.
TEST(CanvasZoomAreaGpu, AZoomFramesItsAreaWhateverMoveIsUnderIt) {
    if (!QCoreApplication::instance()) ostrel::setUpFonts();
    ensureWidgetApplication();
    fixtures::MediaFolder folder;
    const auto movie = folder / "calculator.mov";
    ASSERT_EQ(fixtures::writeMovie(movie, {.width = 118, .height = 256, .fps = 10, .frames = 70,
                                           .paint = calculatorPicture}),
              "");
    auto custom = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 0, 7);
    auto from = ostrel::CameraKeyframe::make(0), to = ostrel::CameraKeyframe::make(1);
    from.zoom = to.zoom = 1.8f;
    from.panY = to.panY = -0.2f;
    from.yaw = to.yaw = 8;
    custom.keys = {from, to};
    auto zoom = ostrel::CameraShot::make(ostrel::CameraMoveKind::zoomToArea, 4.0, 1.8);
    zoom.rect = {0.060f, 0.774f, 0.924f, 0.213f};
    const float cx = zoom.rect[0] + zoom.rect[2] / 2, cy = zoom.rect[1] + zoom.rect[3] / 2;

    struct Case {
        const char* name;
        std::vector<ostrel::CameraShot> shots;
    };
    const std::vector<Case> cases{{"zoom", {zoom}}, {"zoom-over-custom-move", {custom, zoom}}, {"custom-move", {custom}}};
    std::vector<std::optional<ostrel::Point>> centres;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = std::make_shared<fakes::VirtualScheduler>(1000);
        auto services = std::make_shared<ostrel::SystemPreviewServices>(
            [] { return std::make_unique<ostrel::NullAudioOutput>(); }, clock,
            std::make_shared<ostrel::InlineWorkers>());
        auto controller = std::make_shared<ostrel::PreviewController>(480, 270, services);
        ASSERT_TRUE(fakes::finishedNow(controller->load(movie))) << controller->error().value_or("");
        ostrel::InlineWorkers workers;
        auto model = std::make_unique<AppModel>(AppModel::Services{std::make_unique<ControllerPreview>(controller),
                                                                   clock.get(), nullptr, nullptr, nullptr, &workers});
        Features features(*model);
        model->setFootage(ostrel::Footage::single(movie, 7));
        model->setShots(c.shots);
        controller->playback().pause();
        controller->playback().seek(4.9);
        for (int i = 0; i < 3; ++i) {
            clock->advance(1.0 / 60);
            controller->playback().tick();
            controller->playback().framePresented();
        }
        ASSERT_EQ(controller->error(), std::nullopt);
        const QImage frame = controller->frames().lastFrameImage();
        ASSERT_FALSE(frame.isNull());
        EXPECT_TRUE(frame.save(QString::fromStdString((shotsFolder() / ("zoom-under-move-" + std::string(c.name) + ".png")).string()),
                               "PNG"));
        centres.push_back(model->query().framePoint(4.9, cx, cy));
        ASSERT_TRUE(centres.back()) << "the area's middle is off the frame";
    }
    // With the move under it the area is framed where it is without one; the
    // move alone frames something else.
    EXPECT_NEAR(centres[1]->x, centres[0]->x, 0.02 * std::max(1.0, std::fabs(centres[0]->x)));
    EXPECT_NEAR(centres[1]->y, centres[0]->y, 0.02 * std::max(1.0, std::fabs(centres[0]->y)));
    EXPECT_GT(std::hypot(centres[2]->x - centres[0]->x, centres[2]->y - centres[0]->y),
              0.05 * std::max(1.0, std::hypot(centres[0]->x, centres[0]->y)));
}

}  // namespace
}  // namespace nimbalo
