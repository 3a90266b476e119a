#pragma once
// The page of one audio clip, read out of the model by id on every drawing:
// its file, mute, volume, speed, looping and ducking, its timing and fades,
// "Put on Every Tap" and the delete button. "Mute" and "Loop to the End" go
// through the model's audio operation, a step each; the sliders and the
// ducking switch write the field in place (the watch makes one step of a
// drag). A clip that is gone leaves the page empty.
#include <QWidget>

#include <functional>

#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "OstrelKit/platform/Uuid.h"

namespace nimbalo {

struct Features;
class InspectorDeleteButton;
class InspectorPillButton;
class InspectorToggleRow;
class InspectorValueRow;
class ValueSlider;

class AudioClipInspector : public QWidget {
public:
    // `recordingHasSound`: whether the recording has a sound track to duck under.
    AudioClipInspector(Features& window, const ostrel::Uuid& id, std::function<bool()> recordingHasSound,
                       QWidget* parent = nullptr);

    bool shown() const { return content_->current() != nullptr; }
    InspectorValueRow* file() const { return file_; }
    InspectorToggleRow* mute() const { return mute_; }
    ValueSlider* volume() const { return volume_; }
    ValueSlider* speed() const { return speed_; }
    InspectorToggleRow* loop() const { return loop_; }
    // None without a sound track in the recording.
    InspectorToggleRow* duck() const { return duck_; }
    ValueSlider* starts() const { return starts_; }
    ValueSlider* from() const { return from_; }
    ValueSlider* fadeIn() const { return fadeIn_; }
    ValueSlider* fadeOut() const { return fadeOut_; }
    // None without recorded touches.
    InspectorPillButton* everyTap() const { return everyTap_; }
    InspectorDeleteButton* deleteButton() const { return delete_; }
    void refresh();

private:
    QWidget* makeContent(QWidget* parent, bool sound, bool taps);
    QWidget* makeTiming(QWidget* parent);

    Features& window_;
    ostrel::Uuid id_;
    std::function<bool()> recordingHasSound_;
    RebuiltPart* content_;
    RebuiltPart* timing_ = nullptr;
    InspectorValueRow* file_ = nullptr;
    InspectorToggleRow* mute_ = nullptr;
    ValueSlider* volume_ = nullptr;
    ValueSlider* speed_ = nullptr;
    InspectorToggleRow* loop_ = nullptr;
    InspectorToggleRow* duck_ = nullptr;
    ValueSlider* starts_ = nullptr;
    ValueSlider* from_ = nullptr;
    ValueSlider* fadeIn_ = nullptr;
    ValueSlider* fadeOut_ = nullptr;
    InspectorPillButton* everyTap_ = nullptr;
    InspectorDeleteButton* delete_ = nullptr;
    PageWatches watches_;
};

}  // namespace nimbalo
