#pragma once
// The device path over the canvas while a move of the main device is posed:
// a chain of white dots with a dark rim where the centre of the device's
// screen travels over the move, and one round marker per keyframe, the
// selected one larger in the accent colour. A click on a marker goes to its
// keyframe; every other press passes to the layer under it. It keeps no
// state: each draw asks the preview afresh.
#include <QWidget>
#include <optional>

#include "NimbaloApp/posing/DevicePathPlan.h"
#include "NimbaloApp/posing/widgets/PosingAccessible.h"

namespace nimbalo {

class DevicePath final : public QWidget, public PosingElements {
public:
    DevicePath(AppModel& model, PosingPoints& points, QWidget* parent = nullptr);

    // The move drawn; none: nothing.
    void setShot(std::optional<ostrel::CameraShot> shot);
    const std::optional<ostrel::CameraShot>& shot() const { return shot_; }
    // What a draw at the current size shows.
    DevicePathPlan plan() const;
    // Draws the path and markers of `plan` (the widget's paint, and the benchmark's).
    static void paint(QPainter& painter, const DevicePathPlan& plan);

    std::vector<PosingElement> accessibleElements() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    AppModel& model_;
    PosingPoints& points_;
    std::optional<ostrel::CameraShot> shot_;
    std::optional<ostrel::Uuid> pressed_;

    void go(const ostrel::Uuid& key);
};

}  // namespace nimbalo
