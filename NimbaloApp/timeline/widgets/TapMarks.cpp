#include "NimbaloApp/timeline/widgets/TapMarks.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/VideoRowLayout.h"

namespace nimbalo {

TapMarks::TapMarks(Features& features, AxisPreview& preview, QWidget* parent)
    : QWidget(parent), f_(features), preview_(preview) {
    setAccessibleName(QStringLiteral("Taps"));
}

void TapMarks::setScale(const TimelineScale& scale, double height) {
    scale_ = scale;
    resize(int(std::ceil(scale.width)), int(height));
    refresh();
}

void TapMarks::refresh() {
    marks_ = tapmarks::marks(f_, scale_, videorow::openingLead(preview_.times().cards.intro));
    setAttribute(Qt::WA_TransparentForMouseEvents, f_.model.lockedLanes().count(ostrel::TrackLane::taps) > 0);
    update();
}

QRectF TapMarks::capsule(const tapmarks::Mark& mark) const {
    return {mark.x, tapmarks::kBelow, mark.width, tapmarks::kHeight};
}

int TapMarks::markAt(QPointF at) const {
    // The last drawn lies on top.
    for (int i = int(marks_.size()) - 1; i >= 0; --i) {
        const double g = tapmarks::kHitInset;
        if (capsule(marks_[size_t(i)]).adjusted(-g, -g, g, g).contains(at)) return i;
    }
    return -1;
}

void TapMarks::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (f_.model.style().hideIndicators) p.setOpacity(0.4);
    for (const auto& mark : marks_) {
        const QRectF r = capsule(mark);
        QPainterPath shape;
        shape.addRoundedRect(r, r.height() / 2, r.height() / 2);
        p.fillPath(shape, QColor::fromRgbF(1.0f, 0.58f, 0.0f));
        if (mark.selected) {
            p.setPen(QPen(Qt::white, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(shape);
        }
    }
}

void TapMarks::mousePressEvent(QMouseEvent* event) {
    if (markAt(event->position()) < 0) event->ignore();
}

void TapMarks::mouseReleaseEvent(QMouseEvent* event) {
    const int i = markAt(event->position());
    if (i < 0 || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    tapmarks::jump(f_, preview_, marks_[size_t(i)].begin);
}

bool TapMarks::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int i = markAt(help->pos());
        if (i >= 0)
            QToolTip::showText(help->globalPos(), QString::fromStdString(tapmarks::tooltip(marks_[size_t(i)])), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

}  // namespace nimbalo
