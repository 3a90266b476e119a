#pragma once
// The item tab's page while nothing is selected: the recording itself. The
// Auto-Blur and Blur Area actions, then Look, Transform, Lighting and
// Animation with their sections, the recording's sound while it has a
// track, the crop, privacy and taps sections, and Delete Clip for the clip
// the page was made for when it can go.
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

#include "NimbaloApp/inspector/scene/VideoPageRules.h"
#include "NimbaloApp/inspector/widgets/PanelMakers.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/Scheduler.h"

namespace ostrel {
class PreviewQuery;
}

namespace nimbalo {

class ClipPrivacyAndTaps;
class DeviceLookSection;
class DeviceMotionSection;
class DeviceShadowSection;
class DeviceTransformSection;
class DeviceTransitionSection;
class InspectorPillButton;
class InspectorSection;
class RebuiltPart;
class ReduceMotion;

class VideoPage : public QWidget {
public:
    VideoPage(Features& window, const PanelMakers& makers, std::optional<int64_t> index, const ostrel::PreviewQuery* preview,
              ReduceMotion* reduceMotion = nullptr, QWidget* parent = nullptr,
              Scheduler& scheduler = QtScheduler::shared());

    VideoPageRules& rules() { return rules_; }
    InspectorPillButton* autoBlur() const { return autoBlur_; }
    InspectorPillButton* blurArea() const { return blurArea_; }
    DeviceLookSection* look() const { return look_; }
    DeviceTransformSection* transform() const { return transform_; }
    DeviceShadowSection* lighting() const { return lighting_; }
    DeviceTransitionSection* transition() const { return transition_; }
    DeviceMotionSection* motion() const { return motion_; }
    ClipPrivacyAndTaps* privacy() const { return privacy_; }
    // Null while absent.
    InspectorSection* sound() const;
    QWidget* deleteButton() const;
    void refresh();

private:
    Features& window_;
    VideoPageRules rules_;
    ReduceMotion* reduceMotion_;
    InspectorPillButton* autoBlur_;
    InspectorPillButton* blurArea_;
    DeviceLookSection* look_;
    DeviceTransformSection* transform_;
    DeviceShadowSection* lighting_;
    DeviceTransitionSection* transition_;
    DeviceMotionSection* motion_;
    RebuiltPart* sound_;
    ClipPrivacyAndTaps* privacy_;
    RebuiltPart* delete_;
    Watches watches_;

    QWidget* soundGroup(QWidget* parent);
};

}  // namespace nimbalo
