#pragma once
// The item page of one selected callout: its row, when it starts in the
// finished video and how long it stays, then its delete button.
#include <QWidget>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/Callout.h"

namespace nimbalo {

struct Features;
class CalloutRow;
class InspectorDeleteButton;
class InspectorSection;
class ValueSlider;

class CalloutInspector : public QWidget {
public:
    // `length`: the trimmed video's length, at least 0.5 s.
    CalloutInspector(Features& window, Binding<ostrel::Callout> callout, double length, QWidget* parent = nullptr);
    InspectorSection* section() const { return section_; }
    CalloutRow* row() const { return row_; }
    ValueSlider* starts() const { return starts_; }
    ValueSlider* length() const { return length_; }
    InspectorDeleteButton* deleteButton() const { return delete_; }

private:
    InspectorSection* section_;
    CalloutRow* row_;
    ValueSlider* starts_;
    ValueSlider* length_;
    InspectorDeleteButton* delete_;
};

}  // namespace nimbalo
