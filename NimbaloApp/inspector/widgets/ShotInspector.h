#pragma once
// The page of a camera or device move: the "Move" menu (camera moves
// only), the timing pair in finished-video time, then the area buttons, the
// amount with "Edit as Keyframes", or for a custom move the "Keyframes"
// section, and the delete button. Controls write the whole shot through the
// model's binding; only "Edit as Keyframes" records a step of its own.
#include <QWidget>

#include <functional>

#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/inspector/widgets/PanelMakers.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo {

struct Features;
class InspectorDeleteButton;
class InspectorPicker;
class InspectorPillButton;
class InspectorSection;
class ValueSlider;

class ShotInspector : public QWidget {
public:
    // `length`: the trimmed recording's length in seconds (at least 0.5); a custom move's
    // "Keyframes" section holds what `makers` make of its keyframe editor.
    ShotInspector(Features& window, const PanelMakers& makers, Binding<ostrel::CameraShot> shot, double length,
                  QWidget* parent = nullptr);

    InspectorSection* section() const { return section_; }
    // None for a device move.
    InspectorPicker* movePicker() const;
    ValueSlider* starts() const { return starts_; }
    ValueSlider* lasts() const { return lasts_; }
    ValueSlider* amount() const { return amount_; }
    InspectorPillButton* editAsKeyframes() const { return editAsKeyframes_; }
    InspectorPillButton* editOnCanvas() const { return editOnCanvas_; }
    InspectorPillButton* redraw() const { return redraw_; }
    // None unless the shot is a custom move.
    InspectorSection* keyframesSection() const;
    InspectorDeleteButton* deleteButton() const { return delete_; }
    void refresh();

private:
    QWidget* makeMove(QWidget* parent);
    QWidget* makeTiming(QWidget* parent, float lead);
    QWidget* makeEnding(QWidget* parent, ostrel::CameraMoveKind kind);
    QWidget* makeKeyframes(QWidget* parent);

    Features& window_;
    PanelMakers::KeyframeEditorMaker keyframeEditor_;
    Binding<ostrel::CameraShot> shot_;
    double length_;
    InspectorSection* section_;
    RebuiltPart* move_;
    RebuiltPart* timing_;
    RebuiltPart* ending_;
    RebuiltPart* keyframes_;
    ValueSlider* starts_ = nullptr;
    ValueSlider* lasts_ = nullptr;
    ValueSlider* amount_ = nullptr;
    InspectorPillButton* editAsKeyframes_ = nullptr;
    InspectorPillButton* editOnCanvas_ = nullptr;
    InspectorPillButton* redraw_ = nullptr;
    InspectorDeleteButton* delete_;
    PageWatches watches_;
};

}  // namespace nimbalo
