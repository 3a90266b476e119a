#pragma once
// The rules of the video page's "Transform" section: the size, position and
// rotation bindings, which form the position takes (the style's offsets, or
// the main device's place among extra devices), and Reset, whose values come
// from the look the project rests at, never from earlier values. Nothing
// here records an undo step.
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "NimbaloApp/inspector/SliderFormat.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelBindings/Style.h"

namespace nimbalo {

class AppModel;

class DeviceTransformSectionRules {
public:
    static constexpr const char* kEditHelp =
        "Turn this motion into device keyframes you can change one by one (it stops following Speed and "
        "Bounciness)";
    static constexpr const char* kResetHelp = "Size, position and angle back to how the look has them";

    explicit DeviceTransformSectionRules(AppModel& model);

    // The resting look of the moment this was made.
    const ostrel::Style& resting() const { return resting_; }
    // Width over height of the output frame.
    double frameAspect() const;
    // Extra device tracks stand beside the main device.
    bool multiDevice() const;
    bool showsEditAsKeyframes() const;

    Binding<float> sizeBinding() const;

    // The position control's values, in the form of the moment.
    struct Position {
        Binding<float> x, y;
        std::optional<Binding<float>> z;
        ValueRange xRange, yRange, zRange;
        std::array<float, 3> defaults{};
        std::function<void()> reset;
        const char* help = nullptr;
    };
    Position position() const;

    Binding<float> pitch() const;
    Binding<float> yaw() const;
    Binding<float> roll() const;
    void resetRotation();

    // Size, offsets and angles back to the resting look; the placement too
    // with extra devices.
    void resetAll();

    Binding<int>::Watch watch() const;

private:
    AppModel& model_;
    ostrel::Style resting_;
    bool multi_;

    Binding<float> styleField(float ostrel::Style::*field) const;
};

}  // namespace nimbalo
