#pragma once
// A canvas in a shown window over the canvas rig's model, with a painted
// stand-in for the preview's frames, following the fake preview, a counted
// cursor stack and events sent by hand.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include "../WidgetApp.h"
#include "CanvasRig.h"
#include "NimbaloApp/canvas/widgets/CanvasView.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "support/FakeCursorStack.h"
#include "support/FakeReduceMotion.h"
#include "support/Shots.h"

namespace nimbalo::test {

// Paints a device's screen in the middle of the stage, as a frame of the
// preview would show one.
class StandInStage final : public QWidget {
public:
    // Titles drawn as the preview would draw them at a 1280 x 720 render.
    std::function<std::vector<ostrel::Title>()> titles;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(92, 107, 250));
        sky.setColorAt(1, QColor(23, 18, 64));
        p.fillRect(rect(), sky);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF device = QRectF(rect()).adjusted(width() * 0.3, height() * 0.12, -width() * 0.3, -height() * 0.12);
        p.setBrush(QColor(18, 18, 20));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(device, 18, 18);
        p.setBrush(QColor(236, 239, 245));
        p.drawRoundedRect(device.adjusted(6, 6, -6, -6), 13, 13);
        if (!titles) return;
        const double scale = width() / 1280.0;
        for (const auto& t : titles()) {
            const auto picture = ostrel::TitleRenderer::picture(t, 720, ostrel::TitleRenderer::unlimitedWidth);
            if (!picture) continue;
            const QImage image(picture->rgba.data(), int(picture->width), int(picture->height),
                               QImage::Format_RGBA8888_Premultiplied);
            const QSizeF size(picture->width * scale, picture->height * scale);
            p.drawImage(QRectF(QPointF(t.x * width() - size.width() / 2, t.y * height() - size.height() / 2), size),
                        image);
        }
    }
};

struct CanvasGuiRig : CanvasRig {
    fakes::FakeCursorStack cursors;
    fakes::FakeReduceMotion motion{false};
    std::unique_ptr<QWidget> window;
    CanvasView* canvas = nullptr;
    StandInStage* stage = nullptr;

    explicit CanvasGuiRig(bool showsTimeline = false, QSize size = QSize(640, 480)) {
        ensureWidgetApplication();
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        CanvasParts parts;
        stage = new StandInStage;
        parts.stage = stage;
        parts.points = &points;
        parts.preview = &model->faces();
        parts.cursors = &cursors;
        parts.haptics = &haptics;
        parts.reduceMotion = &motion;
        parts.measure = &measure;
        canvas = new CanvasView(f(), parts, showsTimeline);
        layout->addWidget(canvas);
        window->resize(size);
        window->show();
        QApplication::setActiveWindow(window.get());
        canvas->refresh();
    }
    ~CanvasGuiRig() { window.reset(); }

    // Stage points of a widget laid over the stage, from fractions of the frame.
    static QPointF at(QWidget* w, double u, double v) { return {u * w->width(), v * w->height()}; }

    static void mouse(QWidget* w, QEvent::Type type, QPointF p, Qt::MouseButton button = Qt::LeftButton) {
        // A move carries the held button while dragging, none while hovering.
        const bool holds = type == QEvent::MouseButtonPress || (type == QEvent::MouseMove && button != Qt::NoButton);
        QMouseEvent e(type, p, w->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : button,
                      holds ? Qt::MouseButtons(button) : Qt::MouseButtons(Qt::NoButton), Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void drag(QWidget* w, QPointF from, QPointF to, bool release = true) {
        mouse(w, QEvent::MouseButtonPress, from);
        mouse(w, QEvent::MouseMove, (from + to) / 2);
        mouse(w, QEvent::MouseMove, to);
        if (release) mouse(w, QEvent::MouseButtonRelease, to);
    }
    static void key(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(w, &e);
    }
    std::filesystem::path shot(const std::string& name) { return saveShot(*window, name); }
};

}  // namespace nimbalo::test
