#pragma once
// The face-cam track's page: where its bubble sits, its size, shape and
// ring, when it starts (counted from the trim's start) and how long it
// lasts, and "Remove Face Cam". The time ranges come from the preview when
// the page is made.
#include <QWidget>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace nimbalo {

struct Features;
class InspectorDeleteButton;
class InspectorPicker;
class InspectorSection;
class InspectorSegmented;
class ValueSlider;

class FaceCamInspector : public QWidget {
public:
    FaceCamInspector(Features& window, Binding<ostrel::DeviceTrack> track, QWidget* parent = nullptr);
    InspectorSection* section() const { return section_; }
    InspectorPicker* corner() const { return corner_; }
    InspectorSegmented* shape() const { return shape_; }
    ValueSlider* starts() const { return starts_; }
    ValueSlider* length() const { return length_; }
    InspectorDeleteButton* deleteButton() const { return delete_; }

private:
    InspectorSection* section_;
    InspectorPicker* corner_;
    InspectorSegmented* shape_;
    ValueSlider* starts_;
    ValueSlider* length_;
    InspectorDeleteButton* delete_;
};

}  // namespace nimbalo
