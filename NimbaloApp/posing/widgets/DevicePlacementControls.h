#pragma once
// The ten placements of the main device as two rows of icon buttons,
// "Placement" (centre, left, right, low) and "Framing" (the six that set the
// size too), the placement the look shows highlighted. A press writes the
// placement into the look in one step; the model records the undo step.
#include <QAbstractButton>
#include <QWidget>

#include "NimbaloApp/editing/posing/Placement.h"
#include "NimbaloApp/kit/Watches.h"

namespace nimbalo {

class AppModel;

class PlacementButton final : public QAbstractButton {
public:
    PlacementButton(Placement placement, QWidget* parent = nullptr);
    Placement placement() const { return placement_; }
    QSize sizeHint() const override { return {30, 26}; }
    QSize minimumSizeHint() const override { return {22, 26}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    Placement placement_;
};

class DevicePlacementControls final : public QWidget {
public:
    explicit DevicePlacementControls(AppModel& model, QWidget* parent = nullptr);

    // Writes the placement into the look, brought to the resting size of the output's shape.
    void choose(Placement placement);
    PlacementButton* button(Placement placement) const;
    void refresh();

private:
    AppModel& model_;
    std::vector<PlacementButton*> buttons_;
    Watches watches_;

    QWidget* group(const char* title, const Placement* first, size_t count);
};

}  // namespace nimbalo
