#pragma once
// The action row item pages share: its widgets side by side, 8 points
// apart and centred vertically, inset 14 points at the sides, 6 above and
// 12 below, over a divider along its bottom edge.
#include <QWidget>

class QHBoxLayout;

namespace nimbalo {

class InspectorActions : public QWidget {
public:
    explicit InspectorActions(QWidget* parent = nullptr);
    // The row takes `action`.
    void add(QWidget* action);
    QHBoxLayout* row() const { return row_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* row_;
};

}  // namespace nimbalo
