#include "NimbaloApp/timeline/widgets/TapMarks.h"

#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/VideoRowLayout.h"

namespace nimbalo {

namespace {

// The strip: one element whose children are its marks, made when asked.
class TapMarksAccessible final : public QAccessibleWidget {
public:
    explicit TapMarksAccessible(TapMarks* marks) : QAccessibleWidget(marks, QAccessible::Grouping) {}
    ~TapMarksAccessible() override {
        for (auto id : made_)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
    }
    TapMarks* strip() const { return static_cast<TapMarks*>(widget()); }
    int childCount() const override { return int(strip()->marks().size()); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (size_t i = 0; i < made_.size(); ++i)
            if (QAccessible::accessibleInterface(made_[i]) == child) return int(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int i = strip()->markAt(strip()->mapFromGlobal(QPoint(x, y)));
        return i < 0 ? nullptr : child(i);
    }

private:
    mutable std::vector<QAccessible::Id> made_;
};

// One mark: a button named by its words that jumps there.
class TapMarkAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TapMarkAccessible(const TapMarksAccessible* strip, int index) : strip_(strip), index_(index) {}
    bool isValid() const override { return strip_->isValid() && mark(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return strip_->window(); }
    QAccessibleInterface* parent() const override { return const_cast<TapMarksAccessible*>(strip_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        const auto* m = mark();
        if (!m) return {};
        if (t == QAccessible::Name) return QString::fromStdString(m->text);
        if (t == QAccessible::Description || t == QAccessible::Help)
            return QStringLiteral("Jumps to it and opens the tap settings");
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const auto* m = mark();
        if (!m) return {};
        return strip_->strip()->capsule(*m).toAlignedRect().translated(strip_->strip()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        const auto* m = mark();
        s.selected = m && m->selected;
        s.disabled = strip_->strip()->locked();
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override {
        if (!mark() || strip_->strip()->locked()) return {};
        return {pressAction()};
    }
    void doAction(const QString& name) override {
        if (name == pressAction()) strip_->strip()->press(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const TapMarksAccessible* strip_;
    int index_;
    const tapmarks::Mark* mark() const {
        const auto& all = strip_->strip()->marks();
        return index_ >= 0 && size_t(index_) < all.size() ? &all[size_t(index_)] : nullptr;
    }
};

QAccessibleInterface* TapMarksAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    while (made_.size() <= size_t(index))
        made_.push_back(QAccessible::registerAccessibleInterface(new TapMarkAccessible(this, int(made_.size()))));
    return QAccessible::accessibleInterface(made_[size_t(index)]);
}

QAccessibleInterface* tapMarksAccessibleFactory(const QString&, QObject* object) {
    if (auto* marks = dynamic_cast<TapMarks*>(object)) return new TapMarksAccessible(marks);
    return nullptr;
}

}  // namespace

TapMarks::TapMarks(Features& features, AxisPreview& preview, QWidget* parent)
    : QWidget(parent), f_(features), preview_(preview) {
    static const bool accessible = [] {
        QAccessible::installFactory(tapMarksAccessibleFactory);
        return true;
    }();
    (void)accessible;
    setAccessibleName(QStringLiteral("Taps"));
}

bool TapMarks::locked() const { return !laneOpen(f_.model, ostrel::TrackLane::taps).ok(); }

void TapMarks::press(int index) {
    if (locked() || index < 0 || size_t(index) >= marks_.size()) return;
    tapmarks::jump(f_, preview_, marks_[size_t(index)].begin);
}

void TapMarks::setScale(const TimelineScale& scale, double height) {
    scale_ = scale;
    resize(int(std::ceil(scale.width)), int(height));
    refresh();
}

void TapMarks::refresh() {
    marks_ = tapmarks::marks(f_, scale_, videorow::openingLead(preview_.times().cards.intro));
    setAttribute(Qt::WA_TransparentForMouseEvents, locked());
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
