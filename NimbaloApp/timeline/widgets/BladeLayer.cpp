#include "NimbaloApp/timeline/widgets/BladeLayer.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/timeline/BladeTime.h"

namespace nimbalo {

namespace {

// The cutting line: 2 points wide, overhanging the row by 4 above and below.
class BladeLine : public QWidget {
public:
    explicit BladeLine(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(255, 59, 48)); }
};

constexpr double kBladeOverhang = 4;
constexpr double kBladeClickSlop = 3;

}  // namespace

BladeLayer::BladeLayer(Cut cut, CursorStack* cursors, QWidget* parent)
    : QWidget(parent), cut_(std::move(cut)), cursor_(cursors, Qt::CrossCursor) {
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    if (!cursors) setCursor(Qt::CrossCursor);
    setToolTip(QString::fromStdString(Commands::withKey(CommandId::bladeTool, "Click to cut the clip here ({key} or ") +
                                      Commands::withKey(CommandId::endMode, "{key} to stop)")));
    setAccessibleName("Blade");
    if (parent) line_ = new BladeLine(parent);
}

BladeLayer::~BladeLayer() { delete line_.data(); }

void BladeLayer::setScale(const TimelineScale& scale, double height) {
    scale_ = scale;
    height_ = height;
    resize(int(std::ceil(scale_.width)), int(std::ceil(height_)));
    placeLine();
}

void BladeLayer::setLineHost(QWidget* host) {
    if (!host || host == host_ || !host->isAncestorOf(this)) return;
    host_ = host;
    delete line_.data();
    line_ = new BladeLine(host);
    placeLine();
}

void BladeLayer::placeLine() {
    QWidget* host = host_ ? host_.data() : parentWidget();
    if (!line_ && host) line_ = new BladeLine(host);
    if (!line_) return;
    if (!x_ || !isVisible()) {
        line_->hide();
        return;
    }
    const QPoint origin = host == parentWidget() ? pos() : mapTo(host, QPoint(0, 0));
    line_->setGeometry(int(std::lround(origin.x() + *x_ - 1)), int(std::lround(origin.y() - kBladeOverhang)), 2,
                       int(std::lround(height_ + 2 * kBladeOverhang)));
    line_->show();
    line_->raise();
}

void BladeLayer::hover(double x) {
    x_ = x;
    cursor_.set(true);
    placeLine();
}

void BladeLayer::leave() {
    x_.reset();
    cursor_.set(false);
    placeLine();
}

void BladeLayer::click(double x) {
    if (cut_) cut_(bladeTime(scale_, x));
}

void BladeLayer::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    pressed_ = event->position();
}

void BladeLayer::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
    const QPointF at = *pressed_;
    pressed_.reset();
    // A press that wandered off is a drag, not a click.
    if (std::hypot(event->position().x() - at.x(), event->position().y() - at.y()) > kBladeClickSlop) return;
    click(at.x());
}

void BladeLayer::mouseMoveEvent(QMouseEvent* event) { hover(event->position().x()); }

void BladeLayer::leaveEvent(QEvent* event) {
    leave();
    QWidget::leaveEvent(event);
}

void BladeLayer::hideEvent(QHideEvent* event) {
    // Going away under the pointer still gives the cursor back.
    leave();
    QWidget::hideEvent(event);
}

void BladeLayer::moveEvent(QMoveEvent* event) {
    placeLine();
    QWidget::moveEvent(event);
}

}  // namespace nimbalo
