#pragma once
// The settings of all taps at once, below a tap's own section: the drawn
// pointer, the ripples, the automatic zoom, painting over recorded touch
// dots, and the callouts section. Which sections show follows the touch
// set; switching a setting on writes its fixed starting value, not the one
// it had before it went off.
#include <QWidget>

#include <functional>

#include "NimbaloApp/inspector/widgets/ItemPageKit.h"

namespace nimbalo {

struct Features;
class InspectorSection;
class InspectorSwitchSection;

class TapEffectsSections : public QWidget {
public:
    explicit TapEffectsSections(Features& window, QWidget* parent = nullptr);

    // None when the touch set does not offer them.
    InspectorSection* pointer() const;
    InspectorSection* ripples() const;
    InspectorSection* autoZoom() const;
    InspectorSwitchSection* touchDots() const;
    QWidget* callouts() const;
    void refresh();

private:
    QWidget* makeEffects(QWidget* parent, bool dots);
    QWidget* makeRippleColour(QWidget* parent, bool custom);

    Features& window_;
    RebuiltPart* pointer_;
    RebuiltPart* effects_;
    RebuiltPart* rippleColour_ = nullptr;
    InspectorSection* ripples_ = nullptr;
    InspectorSection* autoZoom_ = nullptr;
    InspectorSwitchSection* touchDots_ = nullptr;
    QWidget* callouts_ = nullptr;
    PageWatches watches_;
};

}  // namespace nimbalo
