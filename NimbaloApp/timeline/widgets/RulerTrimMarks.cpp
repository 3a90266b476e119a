#include "NimbaloApp/timeline/widgets/RulerTrimMarks.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <cmath>

#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/model/CursorStack.h"
#include "NimbaloApp/timeline/RulerLayout.h"
#include "NimbaloApp/timeline/TrimLayout.h"
#include "NimbaloApp/timeline/widgets/AxisAccessible.h"
#include "NimbaloApp/timeline/widgets/AxisLook.h"

namespace nimbalo {

namespace {

// One bracket with its hit area: the bracket sits 4 points in from the
// widget's left edge, the widget's top is the ruler's top.
class TrimMark final : public QWidget, public AccessibleAxisView {
public:
    TrimMark(RulerTrimMarks& marks, AxisPreview& preview, bool start, CursorStack* cursors)
        : QWidget(&marks), marks_(marks), preview_(preview), start_(start), cursor_(cursors, Qt::SizeHorCursor) {
        useAxisAccessibility();
        setAccessibleName(start ? QStringLiteral("In point") : QStringLiteral("Out point"));
        setToolTip(start ? QStringLiteral("In: drag to set where the export starts (I at the playhead)")
                         : QStringLiteral("Out: drag to set where the export ends (O at the playhead)"));
        if (!cursors) setCursor(Qt::SizeHorCursor);
    }
    QAccessible::Role accessibleRole() const override { return QAccessible::Indicator; }
    // Timeline seconds, not display time.
    QString accessibleValue() const override {
        const AxisTimes t = preview_.times();
        return QString::fromStdString(formatTime(start_ ? t.trimStart : t.trimEnd));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r = TrimLayout::markRect(TrimLayout::kHitGrow);
        QPainterPath bracket;
        bracket.addRoundedRect(TrimLayout::bar(r, start_), 1, 1);
        bracket.addRoundedRect(TrimLayout::foot(r), 1, 1);
        bracket.setFillRule(Qt::WindingFill);
        painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.45f), 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(bracket);
        QColor fill = AxisLook::yellow();
        fill.setAlphaF(marks_.dragging() == start_ ? 1.0f : 0.85f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(bracket);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
        drag(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
        drag(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) marks_.endDrag();
    }
    void enterEvent(QEnterEvent*) override { cursor_.set(true); }
    void leaveEvent(QEvent*) override { cursor_.set(false); }
    void hideEvent(QHideEvent*) override { cursor_.set(false); }

private:
    RulerTrimMarks& marks_;
    AxisPreview& preview_;
    bool start_;
    CursorClaim cursor_;
    // The pointer's x on the marks' surface.
    void drag(QMouseEvent* event) { marks_.dragMark(start_, event->position().x() + x()); }
};

QRect trimMarkGeometry(const TimelineScale& scale, const AxisTimes& t, bool start) {
    const double content = TrimLayout::markX(scale, start, t.trimStart, t.trimEnd);
    const double x = content - scale.x(scale.lower);  // surface x
    const QRectF hit = TrimLayout::hitRect(x);
    // The widget's top is the ruler's top: the hit area's part above it is lost.
    return QRectF(hit.left(), 0, hit.width(), hit.bottom()).toAlignedRect();
}

}  // namespace

RulerTrimMarks::RulerTrimMarks(AppModel& model, AxisPreview& preview, CursorStack* cursors, QWidget* parent)
    : QWidget(parent), model_(model), preview_(preview) {
    marks_ = {new TrimMark(*this, preview, true, cursors), new TrimMark(*this, preview, false, cursors)};
    const auto watch = watchAll({[this](std::function<void()> changed) { return preview_.watch(changed); },
                                 watchValues({model_.bindableLockedLanes()})});
    following_ = followNextTurn(this, watch, [this] { place(); });
    setScale(scale_);
}

void RulerTrimMarks::setScale(const TimelineScale& scale) {
    scale_ = scale;
    setFixedSize(int(std::ceil(scale_.surfaceWidth())), int(RulerLayout::kHeight));
    place();
}

QWidget* RulerTrimMarks::mark(bool start) const { return marks_[start ? 0 : 1]; }

bool RulerTrimMarks::inert() const { return !laneOpen(model_, ostrel::TrackLane::video).ok(); }

void RulerTrimMarks::place() {
    const AxisTimes t = preview_.times();
    QRegion hits;
    for (bool start : {true, false}) {
        QWidget* m = mark(start);
        m->setGeometry(trimMarkGeometry(scale_, t, start));
        m->update();
        hits += m->geometry();
    }
    // Only the marks take the pointer; a locked video lane makes them inert.
    setMask(hits);
    setAttribute(Qt::WA_TransparentForMouseEvents, inert());
}

void RulerTrimMarks::dragMark(bool start, double surfaceX) {
    if (inert()) return;
    if (!dragging_) model_.checkpoint();  // the state before the drag stands in the history
    dragging_ = start;
    preview_.pause();
    const double t = TrimLayout::dragTime(scale_, surfaceX + scale_.x(scale_.lower));
    const auto [s, e] = start ? preview_.setTrim(t, std::nullopt) : preview_.setTrim(std::nullopt, t);
    preview_.seek(start ? s : e);
    place();
}

void RulerTrimMarks::endDrag() {
    dragging_.reset();
    place();
}

TrimShade::TrimShade(AxisPreview& preview, QWidget* parent) : QWidget(parent), preview_(preview) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    following_ = followNextTurn(
        this, [this](std::function<void()> changed) { return preview_.watch(changed); }, [this] { update(); });
}

void TrimShade::setScale(const TimelineScale& scale, double height) {
    scale_ = scale;
    height_ = height;
    setFixedSize(int(std::ceil(scale_.surfaceWidth())), int(std::ceil(height)));
    update();
}

void TrimShade::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.translate(-scale_.x(scale_.lower), 0);  // content x from here on
    const AxisTimes t = preview_.times();
    const QColor shade = QColor::fromRgbF(0, 0, 0, float(TrimLayout::kShadeOpacity));
    for (const QRectF& r :
         {TrimLayout::shadeBefore(scale_, t.trimStart, height_), TrimLayout::shadeAfter(scale_, t.trimEnd, height_)})
        if (!r.isEmpty()) painter.fillRect(r, shade);
}

}  // namespace nimbalo
