#pragma once
// The Scene page's "Camera" section: the camera at the playhead as the keyed
// camera composed with the style's camera base, edited through the base
// (SceneCameraView's rules): the angle fields and ball with their reset, the
// pan, distance and focal sliders, "Add Keyframe" and "Reset", and, while a
// move covers the playhead, its keyframe count and "Edit Keyframes".
#include <QAbstractButton>
#include <QWidget>

#include <memory>

#include "NimbaloApp/inspector/scene/SceneCameraRules.h"
#include "NimbaloApp/kit/Watches.h"

namespace nimbalo {

class AppModel;
class InspectorSection;
class RebuiltPart;
class ReduceMotion;

class SceneCameraSection : public QWidget {
public:
    SceneCameraSection(AppModel& model, SceneCameraSource source, ReduceMotion* reduceMotion,
                       QWidget* parent = nullptr);

    InspectorSection* section() const { return section_; }
    const SceneCameraView& view() const { return *view_; }
    // Reads the keyed camera and the move at the playhead again.
    void reread();
    // The keyframe row; none without a move at the playhead.
    QWidget* keyframeRow() const;
    QAbstractButton* addKeyframeButton() const { return add_; }

private:
    AppModel& model_;
    SceneCameraSource source_;
    std::unique_ptr<SceneCameraView> view_;
    InspectorSection* section_;
    RebuiltPart* controls_;
    QAbstractButton* add_ = nullptr;
    QWidget* angleReset_ = nullptr;
    QWidget* reset_ = nullptr;
    RebuiltPart* keys_;
    Watches watches_;

    void refresh();
    QWidget* makeControls(QWidget* parent);
};

}  // namespace nimbalo
