#pragma once
// Where and how a thing stands, set at a glance: a title, then a column of
// axis fields for the exact numbers, the pad (position) or the ball
// (rotation) beside it, and a reset button running the owner's reset. Both
// only compose the kit: every change goes through the bindings they are
// given.
#include <QLabel>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "NimbaloApp/inspector/widgets/AxisField.h"
#include "NimbaloApp/inspector/widgets/ResetButton.h"
#include "NimbaloApp/inspector/widgets/RotationBall.h"
#include "NimbaloApp/inspector/widgets/XYPad.h"

namespace nimbalo {

class PositionControl : public QWidget, public KitAccessibleControl {
public:
    struct Setup {
        QString title;
        Binding<float> x;
        Binding<float> y;
        std::optional<Binding<float>> z;  // the depth field exists only with it
        ValueRange xRange, yRange, zRange;
        SliderFormat format = SliderFormat::percent;
        double aspect = 16.0 / 9;
        std::optional<std::pair<float, float>> centre;
        std::optional<std::array<float, 3>> defaults;  // the fields' reset values
        std::function<void()> reset;
    };

    PositionControl(Setup setup, KitSeams seams, QWidget* parent = nullptr);

    const std::vector<AxisField*>& axisFields() const { return fields_; }
    XYPad* pad() const { return pad_; }
    ResetButton* resetButton() const { return reset_; }

    QAccessible::Role kitRole() const override { return QAccessible::Grouping; }
    QList<QWidget*> kitParts() const override;

private:
    std::vector<AxisField*> fields_;
    XYPad* pad_ = nullptr;
    ResetButton* reset_ = nullptr;
};

class RotationControl : public QWidget, public KitAccessibleControl {
public:
    struct Setup {
        QString title;
        Binding<float> pitch;  // tilt
        Binding<float> yaw;    // turn
        Binding<float> roll;
        ValueRange pitchRange{-90, 90}, yawRange{-180, 180}, rollRange{-180, 180};
        std::function<void()> reset;
    };

    RotationControl(Setup setup, KitSeams seams, QWidget* parent = nullptr);

    const std::vector<AxisField*>& axisFields() const { return fields_; }
    RotationBall* ball() const { return ball_; }
    ResetButton* resetButton() const { return reset_; }

    QAccessible::Role kitRole() const override { return QAccessible::Grouping; }
    QList<QWidget*> kitParts() const override;

private:
    std::vector<AxisField*> fields_;
    RotationBall* ball_ = nullptr;
    ResetButton* reset_ = nullptr;
};

// "Reset " and the title in lower case: "Reset device position".
QString resetHelp(const QString& title);

}  // namespace nimbalo
