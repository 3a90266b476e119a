#include "NimbaloApp/posing/widgets/CanvasCamera.h"

#include <QAccessible>
#include <QFont>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "NimbaloApp/kit/FloatingGlass.h"
#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/posing/widgets/DevicePath.h"
#include "NimbaloApp/posing/widgets/GizmoPaint.h"

namespace nimbalo {

namespace {

bool beyond(QPointF t, double points) { return std::hypot(t.x(), t.y()) >= points; }

// A small film camera, where no drawing of the symbol is bundled.
void cameraGlyph(QPainter& p, const QRectF& box, const QColor& colour) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const double h = box.height() * 0.62;
    const QRectF body(box.left(), box.center().y() - h / 2, box.width() * 0.66, h);
    p.drawRoundedRect(body, 2, 2);
    const double x = body.right() + 1;
    p.drawPolygon(QPolygonF{QPointF(x, box.center().y()), QPointF(box.right(), body.top()),
                            QPointF(box.right(), body.bottom())});
    p.restore();
}

}  // namespace

// The capsule at the bottom centre; it takes no pointer, so the surface
// under it keeps every gesture.
class CanvasCamera::Hint final : public QWidget {
public:
    explicit Hint(QWidget* parent) : QWidget(parent) {
        setObjectName("posingHint");
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        QFont f = font();
        f.setPointSizeF(12);
        setFont(f);
    }
    void show(const QString& text, bool device) {
        text_ = text;
        device_ = device;
        const QFontMetricsF m(font());
        const double w = 12 + kSymbol + kGap + m.horizontalAdvance(text_) + 12;
        const double h = 7 + std::max(m.height(), kSymbol) + 7;
        resize(int(std::ceil(w)), int(std::ceil(h)));
        update();
    }
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        FloatingGlass::paintCapsule(p, QRectF(rect()));
        const QRectF symbol(12, (height() - kSymbol) / 2, kSymbol, kSymbol);
        const char* name = device_ ? "iphone.gen3" : "video.fill";
        if (Icons::has(name)) {
            Icons::paint(p, symbol, name, FloatingGlass::text());
        } else {
            cameraGlyph(p, symbol, FloatingGlass::text());
        }
        p.setPen(FloatingGlass::text());
        p.drawText(QRectF(12 + kSymbol + kGap, 0, width() - 24 - kSymbol - kGap, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

private:
    static constexpr double kSymbol = 14;
    static constexpr double kGap = 6;
    QString text_;
    bool device_ = false;
};

CanvasCamera::CanvasCamera(AppModel& model, PosingPoints& points, PosingSeams seams, CursorStack* cursors,
                           QWidget* parent)
    : QWidget(parent),
      model_(model),
      points_(points),
      seams_(seams),
      camera_(model, seams, points),
      gizmo_(camera_.gizmoEdits([this] { return canvas(); })),
      hand_(cursors, Qt::OpenHandCursor) {
    setObjectName("canvasCamera");
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    PosingAccessible::install();
    path_ = new DevicePath(model, points, this);
    path_->setMouseTracking(true);
    path_->installEventFilter(this);
    hint_ = new Hint(this);
    refresh();
}

CanvasCamera::~CanvasCamera() = default;

void CanvasCamera::refresh() {
    const auto i = camera_.shotIndex();
    std::optional<ostrel::CameraShot> shot;
    if (i && model_.shots()[*i].movesMainDevice()) shot = model_.shots()[*i];
    path_->setShot(shot);
    path_->setVisible(shot.has_value());
    path_->setGeometry(rect());
    hint_->show(camera_.hint(), camera_.isDevice());
    hint_->move((width() - hint_->width()) / 2, height() - 64 - hint_->height());
    hint_->raise();
    setAccessibleName(camera_.accessibleName());
    update();
}

bool CanvasCamera::gizmoVisible() const { return camera_.isDevice() && !posingLocked(model_); }

std::optional<GizmoGeometry> CanvasCamera::gizmoGeometry() const {
    if (!gizmoVisible()) return std::nullopt;
    const auto i = camera_.shotIndex();
    return GizmoGeometry::from(points_, model_.shots()[*i].deviceTrack, canvas());
}

void CanvasCamera::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

void CanvasCamera::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (const auto g = gizmoGeometry()) {
        const GizmoRuvi ruvi = camera_.ruvi();
        GizmoPaint::draw(p, *g, ruvi, gizmo_.active());
        if (const auto text = gizmo_.readout(ruvi)) GizmoPaint::readout(p, GizmoDrag::readoutCentre(*g), *text, true);
    }
}

void CanvasCamera::hoverAt(std::optional<QPointF> p) {
    const auto g = gizmoGeometry();
    const bool onGizmo = p && g && g->hitShape().contains(*p);
    if (onGizmo) {
        if (gizmo_.hover(*p, camera_.ruvi(), *g)) setCursor(GizmoDrag::cursor(gizmo_.hovered()));
    } else if (gizmo_.hovered()) {
        gizmo_.leave();
        unsetCursor();
    }
    // The gizmo's own cursors show over it; the open hand everywhere else.
    hand_.set(p.has_value() && !onGizmo);
    update();
}

void CanvasCamera::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    pressAt_ = event->position();
    moved_ = false;
    const auto g = gizmoGeometry();
    owner_ = g && g->hitShape().contains(pressAt_) ? Owner::gizmo : Owner::surface;
}

void CanvasCamera::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    if (!(event->buttons() & Qt::LeftButton) || owner_ == Owner::none) return hoverAt(p);
    const QPointF t = p - pressAt_;
    if (owner_ == Owner::gizmo) {
        if (!moved_ && !beyond(t, 1)) return;
        moved_ = true;
        if (const auto g = gizmoGeometry()) gizmo_.change(pressAt_, p, camera_.ruvi(), *g, seams_.shift());
    } else {
        // The drag starts after 2 points of movement.
        if (!moved_ && !beyond(t, 2)) return;
        moved_ = true;
        camera_.drag(t, canvas());
    }
    refresh();
}

void CanvasCamera::mouseReleaseEvent(QMouseEvent*) {
    const Owner owner = std::exchange(owner_, Owner::none);
    if (owner == Owner::gizmo) gizmo_.end();
    if (owner == Owner::surface && moved_) camera_.dragEnded();
    moved_ = false;
    refresh();
}

void CanvasCamera::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    const auto g = gizmoGeometry();
    if (g && g->hitShape().contains(p)) {
        gizmo_.straighten(p, camera_.ruvi(), *g);
        refresh();
        return;
    }
    mousePressEvent(event);
}

void CanvasCamera::wheelEvent(QWheelEvent* event) {
    // Ctrl + wheel is a mouse's pinch: each notch one short gesture.
    if (!(event->modifiers() & Qt::ControlModifier)) return event->ignore();
    camera_.magnify(float(std::pow(1.002, event->angleDelta().y())));
    camera_.pinchEnded();
    refresh();
}

void CanvasCamera::leaveEvent(QEvent* event) {
    hoverAt(std::nullopt);
    QWidget::leaveEvent(event);
}

void CanvasCamera::hideEvent(QHideEvent* event) {
    hand_.set(false);
    gizmo_.leave();
    QWidget::hideEvent(event);
}

bool CanvasCamera::eventFilter(QObject* watched, QEvent* event) {
    // Leaving through the path leaves the surface as well.
    if (watched == path_ && event->type() == QEvent::Leave) hoverAt(std::nullopt);
    return QWidget::eventFilter(watched, event);
}

void CanvasCamera::nativeGesture(QEvent* event) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    switch (gesture->gestureType()) {
    case Qt::ZoomNativeGesture:
        pinch_ *= 1 + gesture->value();
        // Reported after a change of scale of 0.01.
        if (std::abs(pinch_ - 1) >= 0.01) camera_.magnify(float(pinch_));
        break;
    case Qt::RotateNativeGesture:
        twist_ += gesture->value();
        // Reported after a degree.
        if (twisting_ || std::abs(twist_) >= 1) {
            twisting_ = true;
            camera_.twist(float(twist_));
        }
        break;
    case Qt::EndNativeGesture:
        camera_.pinchEnded();
        camera_.twistEnded();
        pinch_ = 1;
        twist_ = 0;
        twisting_ = false;
        break;
    default: break;
    }
    refresh();
}

bool CanvasCamera::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        nativeGesture(event);
        return true;
    }
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    QString tip = camera_.help();
    const auto g = gizmoGeometry();
    if (g && g->hitShape().contains(help->pos())) {
        const auto h = g->handle(help->pos(), camera_.ruvi());
        tip = h ? GizmoDrag::help(*h) : QString();
    }
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}

std::vector<PosingElement> CanvasCamera::accessibleElements() {
    std::vector<PosingElement> out;
    PosingElement surface;
    surface.name = camera_.accessibleName();
    surface.description = camera_.isDevice() ? QStringLiteral("Use the actions to pose the device at the playhead")
                                             : QStringLiteral("Use the actions to pose the camera at the playhead");
    surface.rect = QRectF(rect());
    for (const auto n : {CameraPosing::Nudge::turnLeft, CameraPosing::Nudge::turnRight, CameraPosing::Nudge::tiltUp,
                         CameraPosing::Nudge::tiltDown, CameraPosing::Nudge::zoomIn, CameraPosing::Nudge::zoomOut})
        surface.actions.push_back({CameraPosing::actionName(n), [this, n] {
                                       camera_.nudge(n);
                                       refresh();
                                   }});
    out.push_back(std::move(surface));
    if (const auto g = gizmoGeometry()) {
        PosingElement handles;
        handles.name = QStringLiteral("Device handles");
        handles.rect = g->hitShape().boundingRect();
        for (const auto a : {GizmoAction::turnLeft, GizmoAction::turnRight, GizmoAction::tiltUp, GizmoAction::tiltDown,
                             GizmoAction::rollLeft, GizmoAction::rollRight})
            handles.actions.push_back({GizmoDrag::actionName(a), [this, a] {
                                           gizmo_.act(a, camera_.ruvi());
                                           refresh();
                                       }});
        out.push_back(std::move(handles));
    }
    if (path_->isVisible())
        for (auto& marker : path_->accessibleElements()) out.push_back(std::move(marker));
    return out;
}

}  // namespace nimbalo
