#pragma once
// The rules of the video page's "Shadow" and "Glow" sections and the shadow's
// tint chips: the two header switches, the chip a tint selects, what a chip
// or the well writes, and what a hovered chip previews. Nothing here records
// an undo step.
#include <QColor>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Binding.h"
#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/Style.h"

namespace nimbalo {

class AppModel;
struct Features;

struct ShadowTint {
    const char* name;
    ostrel::Rgb rgb;
};

class DeviceShadowSectionRules {
public:
    // The chip index of the background's colour, and of no chip.
    static constexpr int kBackgroundChip = -1;
    static constexpr int kNoChip = 99;
    static constexpr float kGlowStart = 0.6f;
    static constexpr const char* kGlowHelp =
        "A soft glow of light round the device, behind it. On a dark background, in the app's own colour, it "
        "lifts the device off the stage.";

    // The recording's accent colour, which a glow turned on takes (none: it
    // keeps its colour); none: the one the window's styles work out.
    using AccentSource = std::function<std::optional<ostrel::Rgb>()>;

    DeviceShadowSectionRules(AppModel& model, Features& features, AccentSource accent = {});

    static const std::vector<ShadowTint>& tints();

    const ostrel::Style& resting() const { return resting_; }

    // ---- the shadow
    bool shadowOn() const;
    void setShadowOn(bool on);
    Binding<bool> shadowSwitch() const;
    Binding<bool> below() const;
    Binding<float> opacity() const;
    Binding<float> softness() const;
    Binding<float> distance() const;
    Binding<float> lightAngle() const;

    // ---- the tint row
    int selectedTint() const;
    void chooseBackgroundTint();
    void chooseTint(int index);
    Binding<QColor> tintWell() const;
    // The chip of the background's colour: neutral dark while tinted.
    QColor backgroundChip() const;
    // -1: the background's colour; an index: that tint; none: back to the committed look.
    void previewTint(const std::optional<int>& chip);

    // ---- the glow
    bool glowOn() const;
    void setGlowOn(bool on);
    Binding<bool> glowSwitch() const;
    Binding<float> glowStrength() const;
    Binding<QColor> glowColour() const;

    Binding<int>::Watch watch() const;

private:
    AppModel& model_;
    Features& features_;
    AccentSource accent_;
    ostrel::Style resting_;

    template <class T>
    Binding<T> styleField(T ostrel::Style::*field) const;
};

}  // namespace nimbalo
