#pragma once
// The page of one recorded tap or drag, found afresh by its edited time:
// its section (when it lies, "Zoom to This Tap", and for a tap "Add
// Callout"), then the settings of all taps and the delete button. A time
// that no longer names a touch leaves the page empty.
#include <QWidget>

#include <functional>

#include "NimbaloApp/inspector/widgets/ItemPageKit.h"

namespace nimbalo {

struct Features;
class InspectorDeleteButton;
class InspectorPillButton;
class InspectorSection;
class InspectorValueRow;
class TapEffectsSections;

class TapInspector : public QWidget {
public:
    // Asks for a callout at the tap's edited time without waiting for it.
    // `time`: the tap's edited time.
    TapInspector(Features& window, double time, QWidget* parent = nullptr);

    bool found() const { return content_->current() != nullptr; }
    InspectorSection* section() const { return section_; }
    InspectorValueRow* at() const { return at_; }
    InspectorPillButton* zoomButton() const { return zoom_; }
    // None for a drag.
    InspectorPillButton* calloutButton() const { return callout_; }
    TapEffectsSections* effects() const { return effects_; }
    InspectorDeleteButton* deleteButton() const { return delete_; }
    void refresh();

private:
    QWidget* makeContent(QWidget* parent, const std::string& noun);

    Features& window_;
    double time_;
    RebuiltPart* content_;
    InspectorSection* section_ = nullptr;
    InspectorValueRow* at_ = nullptr;
    InspectorPillButton* zoom_ = nullptr;
    InspectorPillButton* callout_ = nullptr;
    TapEffectsSections* effects_ = nullptr;
    InspectorDeleteButton* delete_ = nullptr;
    std::string noun_;
    PageWatches watches_;
};

}  // namespace nimbalo
