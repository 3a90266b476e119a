#pragma once
// The item page of one selected caption cue: its words and timing, then the
// look of all captions, then the delete button of the selection.
#include <QWidget>

#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/CaptionTrack.h"

class QPlainTextEdit;

namespace nimbalo {

struct Features;
class CaptionStyleControls;
class InspectorDeleteButton;
class InspectorSection;
class ValueSlider;

class CaptionCueInspector : public QWidget {
public:
    // `maxDuration`: the recording's length after its cut.
    CaptionCueInspector(Features& window, Binding<ostrel::CaptionCue> cue, double maxDuration, QWidget* parent = nullptr);
    InspectorSection* section() const { return section_; }
    QPlainTextEdit* text() const { return text_; }
    ValueSlider* starts() const { return starts_; }
    ValueSlider* lasts() const { return lasts_; }
    CaptionStyleControls* style() const { return style_; }
    InspectorDeleteButton* deleteButton() const { return delete_; }
    void refresh();

private:
    void fitText();

    Features& window_;
    Binding<ostrel::CaptionCue> cue_;
    InspectorSection* section_;
    QPlainTextEdit* text_;
    ValueSlider* starts_;
    ValueSlider* lasts_;
    InspectorSection* styleSection_;
    CaptionStyleControls* style_;
    InspectorDeleteButton* delete_;
    std::shared_ptr<void> watch_;
    PageWatches watches_;
};

}  // namespace nimbalo
