#pragma once
// The "Finish" row of a device: its frame colours (or the plain swatch of a
// flat device or a model file), then Clay and the well that sets the clay
// colour. Made from plain values and two bindings, so the main device and
// an extra device place it alike; it writes only its bindings and passes
// hover reports on unchanged.
#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "NimbaloApp/inspector/scene/DeviceFinish.h"
#include "NimbaloApp/model/Binding.h"
#include "NimbaloApp/model/Scheduler.h"

namespace nimbalo {

class InspectorSwatches;

class DeviceFinishSwatches : public QWidget {
public:
    using OnHover = std::function<void(const std::optional<DeviceFinish>&)>;

    DeviceFinishSwatches(Binding<DeviceFinish> finish, Binding<QColor> clayColor, bool flat, bool hasFrameColours,
                         std::vector<ostrel::DeviceColor> colors, ostrel::Rgb clayRgb, OnHover onHover = {},
                         QWidget* parent = nullptr, Scheduler& scheduler = QtScheduler::shared());

    InspectorSwatches* swatches() const { return swatches_; }
    // The clay chip follows the clay colour while the row stands.
    void setClayRgb(const ostrel::Rgb& rgb);

private:
    InspectorSwatches* swatches_;
};

}  // namespace nimbalo
