#pragma once
// The page of a blur area: what it hides, and unless the media is a still
// picture the "Whole Video" switch and, while that is off, its start and
// length kept inside the recording; then the delete button. Every write
// goes through the model's binding of the blur; the model's watch makes the
// step.
#include <QWidget>

#include "NimbaloApp/inspector/widgets/ItemPageKit.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/Censor.h"

namespace nimbalo {

struct Features;
class InspectorDeleteButton;
class InspectorSection;
class InspectorToggleRow;
class InspectorValueRow;
class ValueSlider;

class CensorInspector : public QWidget {
public:
    CensorInspector(Features& window, Binding<ostrel::Censor> censor, QWidget* parent = nullptr);

    InspectorSection* section() const { return section_; }
    InspectorValueRow* hides() const { return hides_; }
    // None on a still picture.
    InspectorToggleRow* wholeVideo() const;
    // None on a still picture or while the blur covers the whole video.
    ValueSlider* starts() const;
    ValueSlider* lasts() const;
    InspectorDeleteButton* deleteButton() const { return delete_; }
    void refresh();

private:
    Features& window_;
    Binding<ostrel::Censor> censor_;
    InspectorSection* section_;
    InspectorValueRow* hides_;
    RebuiltPart* whole_;
    RebuiltPart* starts_;
    RebuiltPart* lasts_;
    InspectorDeleteButton* delete_;
    PageWatches watches_;
};

}  // namespace nimbalo
