#pragma once
// The item pages of a rotation marker of the main device, a fold keyframe
// and the cover-screen recording: one section each over a delete button.
// They write through the marker handles (the cover through the model's
// offset) and keep nothing of their own.
#include <QLabel>
#include <QWidget>

#include <memory>

#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/DeviceMarkers.h"

namespace nimbalo {

struct Features;
class InspectorDeleteButton;
class InspectorSection;

class RotationInspector : public QWidget {
public:
    RotationInspector(Features& window, Binding<ostrel::DeviceRotation> marker, double maxDuration,
                      QWidget* parent = nullptr);
    InspectorSection* section() const { return section_; }
    InspectorDeleteButton* deleteButton() const { return delete_; }

private:
    InspectorSection* section_;
    InspectorDeleteButton* delete_;
};

class FoldInspector : public QWidget {
public:
    FoldInspector(Features& window, Binding<ostrel::DeviceFold> marker, double maxDuration, QWidget* parent = nullptr);
    InspectorSection* section() const { return section_; }
    InspectorDeleteButton* deleteButton() const { return delete_; }

private:
    InspectorSection* section_;
    InspectorDeleteButton* delete_;
    // The angle's default follows the pose.
    std::shared_ptr<void> angleWatch_;
};

class CoverInspector : public QWidget {
public:
    explicit CoverInspector(Features& window, QWidget* parent = nullptr);
    InspectorSection* section() const { return section_; }
    QLabel* fileName() const { return file_; }
    InspectorDeleteButton* deleteButton() const { return delete_; }

private:
    InspectorSection* section_;
    QLabel* file_;
    InspectorDeleteButton* delete_;
    Watches watches_;
};

}  // namespace nimbalo
