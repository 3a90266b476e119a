#include "NimbaloApp/posing/widgets/CanvasDevice.h"

#include <QAccessible>
#include <QFont>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "NimbaloApp/kit/Icons.h"
#include "NimbaloApp/posing/widgets/GizmoPaint.h"

namespace nimbalo {

namespace {

// The canvas's accent, as its guides and selections use it.
const QColor kPosingAccent(10, 132, 255);

QPen dashedPen(const QColor& colour, double width, bool dashed) {
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // Qt measures dashes in pen widths.
    if (dashed) pen.setDashPattern({4 / width, 3 / width});
    return pen;
}

QColor withOpacity(QColor c, double opacity) {
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}

QPainterPath closedPath(const std::array<QPointF, 4>& corners) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(corners[0]);
    for (size_t i = 1; i < 4; ++i) path.lineTo(corners[i]);
    path.closeSubpath();
    return path;
}

bool pastThreshold(QPointF t, double points) { return std::hypot(t.x(), t.y()) >= points; }

// Two links of a chain across `box`, where no drawing of the symbol is bundled.
void linkGlyph(QPainter& p, const QRectF& box) {
    p.save();
    p.translate(box.center());
    p.rotate(-45);
    QPen pen(Qt::white, 1.6);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double w = box.width() * 0.62, h = box.height() * 0.38;
    p.drawRoundedRect(QRectF(-w + 1, -h / 2, w, h), h / 2, h / 2);
    p.drawRoundedRect(QRectF(-1, -h / 2, w, h), h / 2, h / 2);
    p.restore();
}

}  // namespace

CanvasDevice::CanvasDevice(AppModel& model, PosingPoints& points, PosingSeams seams, CursorStack* cursors,
                           QWidget* parent)
    : QWidget(parent),
      model_(model),
      points_(points),
      seams_(seams),
      cursors_(cursors),
      orbit_(model, seams),
      device_(model, seams),
      gizmo_(device_.gizmoEdits([this] { return canvas(); })),
      outlineHover_([this](bool in) {
          device_.setHovering(in);
          outlineCursor_.set(in);
          update();
      }),
      outlineCursor_(cursors, Qt::OpenHandCursor) {
    // Before the first name change: that already asks for the layer's interface.
    PosingAccessible::install();
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(device_.accessibleName());
    device_.onChange([this] { update(); });
    refresh();
}

CanvasDevice::~CanvasDevice() = default;

void CanvasDevice::refresh() {
    setAttribute(Qt::WA_TransparentForMouseEvents, posingLocked(model_));
    setToolTip(QString());
    syncExtras();
    // Asked once for the new pose: the hover and the press test it, each paint reuses it.
    outline_.reset();
    outlineHover_.setShape(outlinePath());
    setAccessibleName(device_.accessibleName());
    const bool draws = drawsAnything();
    if (draws || drew_) update();
    drew_ = draws;
}

bool CanvasDevice::drawsAnything() const {
    const QSizeF size = canvas();
    if (owner_ != Owner::none || device_.outlineLook().opacity > 0 || device_.gizmoVisible() ||
        device_.guideX(size) || device_.guideY(size))
        return true;
    return std::any_of(extras_.begin(), extras_.end(), [](const auto& entry) {
        const Extra& e = entry.second;
        return e.posing->selected() || e.hover->inside() || e.posing->drag().has_value();
    });
}

std::optional<GizmoGeometry> CanvasDevice::gizmoGeometry() const {
    return GizmoGeometry::from(points_, std::nullopt, canvas());
}

const QPainterPath& CanvasDevice::outlinePath() const {
    if (!outline_ || outlineSize_ != canvas()) {
        const auto corners = DevicePosing::outline(points_, canvas());
        outline_ = corners ? closedPath(*corners) : QPainterPath();
        outlineSize_ = canvas();
    }
    return *outline_;
}

void CanvasDevice::syncExtras() {
    std::map<ostrel::Uuid, Extra> kept;
    for (const auto& t : model_.extraTracks()) {
        if (t.hidden) continue;
        auto it = extras_.find(t.id);
        if (it == extras_.end()) {
            Extra e;
            e.posing = std::make_unique<ExtraDevicePosing>(model_, seams_, t.id);
            e.cursor = std::make_unique<CursorClaim>(cursors_, Qt::OpenHandCursor);
            CursorClaim* claim = e.cursor.get();
            e.hover = std::make_unique<ShapeHover>([this, claim](bool in) {
                claim->set(in);
                update();
            });
            it = extras_.emplace(t.id, std::move(e)).first;
        }
        it->second.face = t.face.has_value();
        if (t.face) {
            it->second.hover->setShape(FaceCamPlacement::shape(
                *t.face, canvas(), owner_ == Owner::faceCam && ownerTrack_ == t.id ? faceOffset_ : QPointF()));
        } else {
            it->second.corners = ExtraDevicePosing::outline(points_, t.id, canvas());
            it->second.cornersSize = canvas();
            const auto& corners = it->second.corners;
            it->second.hover->setShape(corners ? closedPath(*corners) : QPainterPath());
        }
        kept.emplace(t.id, std::move(it->second));
        extras_.erase(it);
    }
    for (auto& [id, gone] : extras_) gone.hover->disappeared();
    extras_ = std::move(kept);
}

std::optional<ostrel::Uuid> CanvasDevice::extraAt(QPointF p) const {
    // Later tracks lie in front.
    const auto& tracks = model_.extraTracks();
    for (auto t = tracks.rbegin(); t != tracks.rend(); ++t) {
        const auto it = extras_.find(t->id);
        if (it == extras_.end() || it->second.posing->locked()) continue;
        if (it->second.hover->shape().contains(p)) return t->id;
    }
    return std::nullopt;
}

void CanvasDevice::hoverAt(std::optional<QPointF> p) {
    for (auto& [id, e] : extras_) {
        if (p && !e.posing->locked()) {
            e.hover->moved(*p);
        } else {
            e.hover->left();
        }
    }
    const auto g = gizmoGeometry();
    const bool onGizmo = p && device_.gizmoVisible() && g && g->hitShape().contains(*p);
    device_.setGizmoHovering(onGizmo);
    if (onGizmo) {
        if (gizmo_.hover(*p, device_.ruvi(), *g)) setCursor(GizmoDrag::cursor(gizmo_.hovered()));
    } else if (gizmo_.hovered()) {
        gizmo_.leave();
        unsetCursor();
    }
    if (p) {
        outlineHover_.setShape(outlinePath());
        outlineHover_.moved(*p);
    } else {
        outlineHover_.left();
    }
    update();
}

void CanvasDevice::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    const QPointF p = event->position();
    pressAt_ = p;
    moved_ = false;
    ownerTrack_.reset();
    const auto g = gizmoGeometry();
    if (const auto id = extraAt(p)) {
        ownerTrack_ = id;
        owner_ = extras_.at(*id).face ? Owner::faceCam : Owner::extra;
    } else if (device_.gizmoVisible() && g && g->hitShape().contains(p)) {
        owner_ = Owner::gizmo;
    } else if (outlineHover_.shape().contains(p)) {
        owner_ = Owner::outline;
    } else {
        owner_ = Owner::orbit;
    }
}

void CanvasDevice::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    if (!(event->buttons() & Qt::LeftButton) || owner_ == Owner::none) return hoverAt(p);
    const QPointF t = p - pressAt_;
    switch (owner_) {
    case Owner::gizmo:
        if (!moved_ && !pastThreshold(t, 1)) return;
        moved_ = true;
        if (const auto g = gizmoGeometry()) gizmo_.change(pressAt_, p, device_.ruvi(), *g, seams_.shift());
        break;
    case Owner::outline:
        if (!moved_ && !pastThreshold(t, 3)) return;
        moved_ = true;
        device_.dragChanged(t, canvas());
        break;
    case Owner::extra:
        if (!moved_ && !pastThreshold(t, 3)) return;
        moved_ = true;
        if (const auto it = extras_.find(*ownerTrack_); it != extras_.end()) it->second.posing->dragChanged(t, canvas());
        break;
    case Owner::faceCam:
        if (!moved_ && !pastThreshold(t, 3)) return;
        moved_ = true;
        setCanvasDragging(model_, true);
        faceOffset_ = t;
        break;
    case Owner::orbit: orbit_.drag(t, canvas()); break;
    case Owner::none: break;
    }
    refresh();
}

void CanvasDevice::mouseReleaseEvent(QMouseEvent*) {
    const Owner owner = std::exchange(owner_, Owner::none);
    switch (owner) {
    case Owner::gizmo: gizmo_.end(); break;
    case Owner::outline:
        if (moved_) {
            device_.dragEnded();
        } else {
            device_.click();
        }
        break;
    case Owner::extra:
        if (const auto it = extras_.find(*ownerTrack_); it != extras_.end()) {
            if (moved_) {
                it->second.posing->dragEnded();
            } else {
                it->second.posing->select();
            }
        }
        break;
    case Owner::faceCam:
        for (const auto& t : model_.extraTracks())
            if (t.id == *ownerTrack_ && t.face) {
                if (moved_) {
                    FaceCamPlacement::release(model_, seams_, t.id, *t.face, canvas(), faceOffset_);
                } else {
                    model_.select(Selection::deviceTrack(t.id));
                }
                break;
            }
        faceOffset_ = QPointF();
        break;
    case Owner::orbit: orbit_.endDrag(); break;
    case Owner::none: break;
    }
    moved_ = false;
    refresh();
}

void CanvasDevice::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    const auto g = gizmoGeometry();
    if (device_.gizmoVisible() && g && g->hitShape().contains(p)) {
        gizmo_.straighten(p, device_.ruvi(), *g);
        refresh();
        return;
    }
    mousePressEvent(event);
}

void CanvasDevice::wheelEvent(QWheelEvent* event) {
    // Ctrl + wheel is a mouse's pinch: each notch one short gesture.
    if (!(event->modifiers() & Qt::ControlModifier)) return event->ignore();
    orbit_.pinch(std::pow(1.002, event->angleDelta().y()));
    orbit_.end();
}

void CanvasDevice::leaveEvent(QEvent* event) {
    hoverAt(std::nullopt);
    QWidget::leaveEvent(event);
}

void CanvasDevice::hideEvent(QHideEvent* event) {
    outlineHover_.disappeared();
    for (auto& [id, e] : extras_) e.hover->disappeared();
    gizmo_.leave();
    QWidget::hideEvent(event);
}

bool CanvasDevice::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            pinch_ *= 1 + gesture->value();
            if (orbit_.from() || std::abs(pinch_ - 1) >= 0.01) orbit_.pinch(pinch_);
        } else if (gesture->gestureType() == Qt::EndNativeGesture) {
            if (orbit_.from()) orbit_.end();
            pinch_ = 1;
        }
        return true;
    }
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QPointF p = help->pos();
    QString tip;
    const auto g = gizmoGeometry();
    if (const auto id = extraAt(p)) {
        tip = extras_.at(*id).face ? QString::fromUtf8(FaceCamPlacement::kHelp) : extras_.at(*id).posing->help();
    } else if (device_.gizmoVisible() && g && g->hitShape().contains(p)) {
        if (const auto h = g->handle(p, device_.ruvi())) tip = GizmoDrag::help(*h);
    } else if (outlineHover_.shape().contains(p)) {
        tip = device_.help();
    } else {
        tip = orbit_.help();
    }
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), tip, this);
    }
    return true;
}

void CanvasDevice::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = canvas();
    const auto look = device_.outlineLook();
    const auto guideX = device_.guideX(size), guideY = device_.guideY(size);
    // An outline nobody sees is not asked for.
    const bool drawn = look.opacity > 0 || guideX || guideY;
    if (const QPainterPath& outline = drawn ? outlinePath() : QPainterPath(); !outline.isEmpty()) {
        if (look.opacity > 0) {
            p.setPen(dashedPen(withOpacity(look.accent ? kPosingAccent : Qt::white, look.opacity), look.width, true));
            p.setBrush(Qt::NoBrush);
            p.drawPath(outline);
        }
        p.setPen(Qt::NoPen);
        if (guideX) p.fillRect(QRectF(*guideX, 0, 1, size.height()), kPosingAccent);
        if (guideY) p.fillRect(QRectF(0, *guideY, size.width(), 1), kPosingAccent);
    }
    if (device_.gizmoVisible()) {
        if (const auto g = gizmoGeometry()) {
            const GizmoRuvi ruvi = device_.ruvi();
            GizmoPaint::draw(p, *g, ruvi, gizmo_.active());
            if (const auto text = gizmo_.readout(ruvi)) GizmoPaint::readout(p, GizmoDrag::readoutCentre(*g), *text, false);
        }
    }
    paintExtras(p);
}

void CanvasDevice::paintExtras(QPainter& p) {
    const QSizeF size = canvas();
    for (const auto& t : model_.extraTracks()) {
        const auto it = extras_.find(t.id);
        if (it == extras_.end()) continue;
        Extra& e = it->second;
        const bool selected = e.posing->selected();
        const bool hovering = e.hover->inside();
        if (t.face) {
            const bool dragged = owner_ == Owner::faceCam && ownerTrack_ == t.id && !faceOffset_.isNull();
            const QPainterPath shape = e.hover->shape();
            if (selected) {
                p.setPen(dashedPen(kPosingAccent, 2, false));
            } else {
                p.setPen(dashedPen(withOpacity(Qt::white, hovering || dragged ? 0.6 : 0), 1, true));
            }
            p.setBrush(Qt::NoBrush);
            p.drawPath(shape);
            continue;
        }
        if (e.cornersSize != size) {
            e.corners = ExtraDevicePosing::outline(points_, t.id, size);
            e.cornersSize = size;
        }
        const auto& corners = e.corners;
        if (!corners) continue;
        const bool dragging = e.posing->drag().has_value();
        if (selected) {
            p.setPen(dashedPen(kPosingAccent, 2, false));
        } else {
            p.setPen(dashedPen(withOpacity(Qt::white, hovering || dragging ? 0.6 : 0), 1, true));
        }
        p.setBrush(Qt::NoBrush);
        p.drawPath(closedPath(*corners));
        if (!(hovering || selected || dragging)) continue;
        QFont font = p.font();
        font.setPointSizeF(10);
        font.setWeight(QFont::DemiBold);
        const QFontMetricsF metrics(font);
        const QString text = e.posing->label();
        // A linked track's label starts with the link symbol, 9 pt, 4 pt before the text.
        const double symbol = e.posing->linked() ? 9 + 4 : 0;
        const QSizeF box(metrics.horizontalAdvance(text) + symbol + 14, metrics.height() + 6);
        const QPointF c = ExtraDevicePosing::labelCentre(*corners, size);
        const QRectF rect(c.x() - box.width() / 2, c.y() - box.height() / 2, box.width(), box.height());
        p.setPen(Qt::NoPen);
        p.setBrush(selected ? kPosingAccent : QColor::fromRgbF(0, 0, 0, 0.72f));
        p.drawRoundedRect(rect, rect.height() / 2, rect.height() / 2);
        p.setFont(font);
        p.setPen(Qt::white);
        const QRectF inner = rect.adjusted(7, 3, -7, -3);
        if (symbol > 0) {
            const QRectF glyph(inner.left(), inner.center().y() - 4.5, 9, 9);
            if (Icons::has("link")) {
                Icons::paint(p, glyph, "link", Qt::white);
            } else {
                linkGlyph(p, glyph);
            }
        }
        p.drawText(inner.adjusted(symbol, 0, 0, 0), Qt::AlignCenter, text);
    }
}

std::vector<PosingElement> CanvasDevice::accessibleElements() {
    std::vector<PosingElement> out;
    if (posingLocked(model_)) return out;
    const QSizeF size = canvas();
    if (const auto corners = DevicePosing::outline(points_, size)) {
        PosingElement device;
        device.name = device_.accessibleName();
        device.description = device_.help();
        device.rect = closedPath(*corners).boundingRect();
        const auto nudge = [this](float dx, float dy) {
            return [this, dx, dy] {
                device_.nudge(dx, dy);
                refresh();
            };
        };
        device.actions = {{"Move Left", nudge(-0.02f, 0)},
                          {"Move Right", nudge(0.02f, 0)},
                          {"Move Up", nudge(0, -0.02f)},
                          {"Move Down", nudge(0, 0.02f)}};
        out.push_back(std::move(device));
    }
    if (const auto g = gizmoGeometry()) {
        PosingElement handles;
        handles.name = QStringLiteral("Device handles");
        handles.rect = g->hitShape().boundingRect();
        for (const auto a : {GizmoAction::turnLeft, GizmoAction::turnRight, GizmoAction::tiltUp, GizmoAction::tiltDown,
                             GizmoAction::rollLeft, GizmoAction::rollRight})
            handles.actions.push_back({GizmoDrag::actionName(a), [this, a] {
                                           gizmo_.act(a, device_.ruvi());
                                           refresh();
                                       }});
        out.push_back(std::move(handles));
    }
    for (const auto& t : model_.extraTracks()) {
        const auto it = extras_.find(t.id);
        if (it == extras_.end() || t.face || it->second.posing->locked()) continue;
        const auto corners = ExtraDevicePosing::outline(points_, t.id, size);
        const auto n = it->second.posing->number();
        if (!corners || !n) continue;
        PosingElement extra;
        extra.name = QStringLiteral("Device %1").arg(*n);
        extra.description = it->second.posing->help();
        extra.rect = closedPath(*corners).boundingRect();
        extra.button = true;
        ExtraDevicePosing* posing = it->second.posing.get();
        extra.actions = {{QAccessibleActionInterface::pressAction(), [this, posing] {
                              posing->select();
                              refresh();
                          }}};
        out.push_back(std::move(extra));
    }
    return out;
}

}  // namespace nimbalo
