#pragma once
// The inspector's tab bar: segments 2 points apart on a faint capsule, each a
// symbol whose tooltip and spoken name is its tab's name; the shown tab's
// segment sits on a darker capsule. A click writes its tab to the window's
// stored tab at once, also when it is already stored.
#include <QAbstractButton>
#include <QWidget>

#include <vector>

#include "NimbaloApp/inspector/InspectorPanelState.h"
#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class TabSegmentButton : public QAbstractButton {
public:
    TabSegmentButton(TabSegment segment, QWidget* parent);
    const TabSegment& segment() const { return segment_; }
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool on);
    QSize sizeHint() const override { return QSize(40, 26); }
    QSize minimumSizeHint() const override { return QSize(26, 26); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TabSegment segment_;
    bool highlighted_ = false;
};

class InspectorTabBar : public QWidget {
public:
    explicit InspectorTabBar(Binding<InspectorTab> selection, QWidget* parent = nullptr);

    // Draws `segments` with the one of `shown` highlighted; the segments are
    // made again only when their list changes.
    void present(InspectorTab shown, const std::vector<TabSegment>& segments);
    size_t count() const { return buttons_.size(); }
    TabSegmentButton* segment(size_t i) const { return buttons_.at(i); }
    // The segment of `tab`, none when the bar has none.
    TabSegmentButton* segmentOf(InspectorTab tab) const;
    QSize sizeHint() const override { return QSize(300, 32); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Binding<InspectorTab> selection_;
    std::vector<TabSegment> segments_;
    std::vector<TabSegmentButton*> buttons_;
};

}  // namespace nimbalo
