#pragma once
// The inspector's control for one number: the title with the value's
// number field at its right, and under them a slider across the width,
// with a tick under the track at the default value (a double-click on the
// title returns to it) and, when given, a symbol at each end. To assistive
// technologies it is one slider named by its title, speaking the format's
// text. It writes only its binding.
#include <QLabel>
#include <QWidget>

#include <optional>
#include <string>
#include <utility>

#include "NimbaloApp/inspector/widgets/ScrubValue.h"

namespace nimbalo {

class SliderTrack;

class ValueSlider : public QWidget, public KitAccessibleControl {
public:
    struct Setup {
        QString title;
        Binding<float> value;
        ValueRange range;
        SliderFormat format = SliderFormat::percent;
        std::optional<float> defaultValue;
        // Symbol names for the left (smaller) and right end; none: no symbols.
        std::optional<std::pair<std::string, std::string>> ends;
    };

    // The height of the slider itself; its default mark hangs below it.
    static constexpr int kSliderHeight = 16;

    ValueSlider(Setup setup, KitSeams seams, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return title_; }
    ScrubValue* number() const { return number_; }
    QWidget* slider() const;
    // The default mark's centre in the slider's coordinates; none when no
    // mark is drawn.
    std::optional<QPointF> markCentre() const;
    // The end symbols' widgets; none without `ends`.
    std::pair<QWidget*, QWidget*> endSymbols() const { return {leftEnd_, rightEnd_}; }

    QAccessible::Role kitRole() const override { return QAccessible::Slider; }
    QString kitName() const override { return setup_.title; }
    QString kitValue() const override;
    std::optional<Adjustable> kitAdjustable() const override;
    void kitAdjust(double value) override;

private:
    Setup setup_;
    QLabel* title_ = nullptr;
    ScrubValue* number_ = nullptr;
    SliderTrack* track_ = nullptr;
    QWidget* leftEnd_ = nullptr;
    QWidget* rightEnd_ = nullptr;
    std::shared_ptr<void> watch_;
};

// Two controls side by side, aligned at their tops, 14 points apart.
class InspectorPair : public QWidget {
public:
    InspectorPair(QWidget* first, QWidget* second, QWidget* parent = nullptr);
};

}  // namespace nimbalo
