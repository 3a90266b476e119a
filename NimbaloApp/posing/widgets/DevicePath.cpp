#include "NimbaloApp/posing/widgets/DevicePath.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QToolTip>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

QPen pathPen(const QColor& colour, double width) {
    QPen pen(colour, width, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    // Qt measures dashes in pen widths: a 0.1-point dash every 7.1 points.
    pen.setDashPattern({0.1 / width, 7 / width});
    pen.setDashOffset(0);
    return pen;
}

QString markerName(int number) { return QStringLiteral("Keyframe %1").arg(number); }

}  // namespace

DevicePath::DevicePath(AppModel& model, PosingPoints& points, QWidget* parent)
    : QWidget(parent), model_(model), points_(points) {
    setObjectName("devicePath");
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    PosingAccessible::install();
}

void DevicePath::setShot(std::optional<ostrel::CameraShot> shot) {
    shot_ = std::move(shot);
    update();
}

DevicePathPlan DevicePath::plan() const {
    if (!shot_) return {};
    return DevicePathPlan::make(points_, *shot_, QSizeF(size()), model_.window().selectedKeyframe());
}

void DevicePath::paint(QPainter& p, const DevicePathPlan& plan) {
    if (plan.line.empty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath line;
    line.moveTo(plan.line.front());
    for (size_t i = 1; i < plan.line.size(); ++i) line.lineTo(plan.line[i]);
    p.setBrush(Qt::NoBrush);
    p.setPen(pathPen(QColor::fromRgbF(0, 0, 0, 0.55f), 4.5));
    p.drawPath(line);
    p.setPen(pathPen(Qt::white, 2.5));
    p.drawPath(line);

    const QColor accent = QGuiApplication::palette().color(QPalette::Highlight);
    for (const auto& m : plan.markers) {
        const double r = m.diameter() / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(0, 0, 0, 0.6f));
        p.drawEllipse(m.at, r, r);
        // The border lies inside the circle.
        p.setBrush(m.selected ? accent : QColor(Qt::white));
        p.drawEllipse(m.at, r - 1.5, r - 1.5);
    }
    p.restore();
}

void DevicePath::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, plan());
}

void DevicePath::mousePressEvent(QMouseEvent* event) {
    pressed_.reset();
    const auto all = plan();
    const auto* m = event->button() == Qt::LeftButton ? all.markerAt(event->position()) : nullptr;
    // Off the markers the press belongs to the layer under the path.
    if (!m) return event->ignore();
    pressed_ = m->key;
}

void DevicePath::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_) return event->ignore();
    const ostrel::Uuid key = *std::exchange(pressed_, std::nullopt);
    const auto all = plan();
    if (const auto* m = all.markerAt(event->position()); m && m->key == key) go(key);
}

void DevicePath::go(const ostrel::Uuid& key) {
    if (!shot_) return;
    DevicePathPlan::go(model_, *shot_, key);
    update();
}

bool DevicePath::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const auto all = plan();
    if (const auto* m = all.markerAt(help->pos())) {
        QToolTip::showText(help->globalPos(), markerName(m->number) + QStringLiteral(": click to go to it"), this);
        return true;
    }
    // Off a marker the layer under it tells what it does.
    event->ignore();
    return false;
}

std::vector<PosingElement> DevicePath::accessibleElements() {
    std::vector<PosingElement> out;
    for (const auto& m : plan().markers) {
        PosingElement e;
        e.name = markerName(m.number);
        const double r = DevicePathPlan::kHitDiameter / 2;
        e.rect = QRectF(m.at.x() - r, m.at.y() - r, 2 * r, 2 * r);
        e.button = true;
        e.actions = {{QAccessibleActionInterface::pressAction(), [this, key = m.key] { go(key); }}};
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace nimbalo
