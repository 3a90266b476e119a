#include "NimbaloApp/inspector/widgets/InspectorTabBar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "NimbaloApp/inspector/widgets/PanelSymbols.h"
#include "NimbaloApp/kit/widgets/KitLook.h"

namespace nimbalo {

TabSegmentButton::TabSegmentButton(TabSegment segment, QWidget* parent)
    : QAbstractButton(parent), segment_(std::move(segment)) {
    const QString name = QString::fromStdString(segment_.name);
    setToolTip(name);
    setAccessibleName(name);
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(26);
}

void TabSegmentButton::setHighlighted(bool on) {
    if (highlighted_ == on) return;
    highlighted_ = on;
    setAccessibleDescription(on ? "selected" : "");
    update();
}

void TabSegmentButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    if (highlighted_) KitLook::fillCapsule(p, r, KitLook::faded(KitLook::primary(this), 0.13));
    const QColor ink = highlighted_ ? KitLook::primary(this) : KitLook::secondary(this);
    PanelSymbols::paint(p, r, segment_.symbol, 13, ink);
}

InspectorTabBar::InspectorTabBar(Binding<InspectorTab> selection, QWidget* parent)
    : QWidget(parent), selection_(std::move(selection)) {
    setAccessibleName("Inspector");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void InspectorTabBar::present(InspectorTab shown, const std::vector<TabSegment>& segments) {
    if (segments != segments_) {
        segments_ = segments;
        // Later: the pressed segment may be the one that asked for this; out of
        // sight and out of the row now, so old and new never show together.
        for (auto* b : buttons_) {
            b->hide();
            layout()->removeWidget(b);
            b->deleteLater();
        }
        buttons_.clear();
        for (const auto& s : segments_) {
            auto* b = new TabSegmentButton(s, this);
            const InspectorTab tab = s.tab;
            connect(b, &QAbstractButton::clicked, this, [this, tab] {
                if (selection_) selection_.set(tab);
            });
            layout()->addWidget(b);
            buttons_.push_back(b);
        }
    }
    for (auto* b : buttons_) b->setHighlighted(b->segment().tab == shown);
}

TabSegmentButton* InspectorTabBar::segmentOf(InspectorTab tab) const {
    for (auto* b : buttons_)
        if (b->segment().tab == tab) return b;
    return nullptr;
}

void InspectorTabBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitLook::fillCapsule(p, rect(), KitLook::faded(KitLook::primary(this), 0.06));
}

}  // namespace nimbalo
