#pragma once
// The rules of the video page's "Device" section over the window's model:
// which rows it shows, what its style, pose, orientation and finish controls
// read and write, and what a hovered finish previews. Bindings capture the
// conditions of the moment they are made, as the section's content does
// when it is built. Nothing here records an undo step.
#include <QColor>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/inspector/MarkedValues.h"
#include "NimbaloApp/inspector/scene/DeviceFinish.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelBindings/StyleEnums.h"
#include "OstrelKit/platform/Uuid.h"

namespace nimbalo {

class AppModel;
struct Features;

enum class DeviceLookKind : uint8_t { realistic, flat, screen };

enum class DevicePickerKind : uint8_t { none, model, bezel };

// The rows of the section, in its order; Style and Orientation always show.
struct DeviceLookRows {
    DevicePickerKind picker = DevicePickerKind::model;
    // The model picker's generic name; the bezel picker's name of the drawn device.
    std::optional<std::string> pickerName;
    bool foldable = false;
    bool corners = false;
    bool finish = false;
    bool logo = false;
    bool scroll = false;
    bool operator==(const DeviceLookRows&) const = default;
};

// One fold keyframe as its row shows it.
struct FoldRow {
    ostrel::Uuid id;
    std::string symbol;
    std::string label;
    std::string time;
    bool operator==(const FoldRow&) const = default;
};

class DeviceLookSectionRules {
public:
    static constexpr const char* kStyleHelp =
        "Realistic: metal frame and glass (a laptop, for a Mac app or a website). Flat: a thin matte bezel, "
        "like a 2D mockup. Screen: the recording alone, with rounded corners and a shadow.";
    static constexpr const char* kPoseHelp =
        "Choose the iPhone Duo's resting posture. Add Fold Keyframes on the timeline to animate folding.";
    static constexpr const char* kOrientationHelp =
        "Turns the device and what's on it. To turn it during the video, add a Rotation Marker (Insert menu).";

    DeviceLookSectionRules(AppModel& model, Features& features);

    // ---- conditions of the moment
    bool screenOnly() const;
    bool frameChosen() const;
    bool modelChosen() const;
    bool computerRecording() const;
    // "Computer", else the preview's "Phone" or "Tablet".
    std::string deviceWord() const;
    DeviceLookRows rows() const;
    std::string logoHelp() const;

    // ---- the style segments
    static std::vector<SegmentItem<DeviceLookKind>> kindItems(bool hasModel);
    DeviceLookKind kind() const;
    Binding<DeviceLookKind> kindBinding() const;

    // ---- the foldable
    static std::vector<SegmentItem<ostrel::Foldcast>> poseItems();
    Binding<ostrel::Foldcast> poseBinding() const;
    // The hinge angle the current pose rests at.
    float naturalAngle() const;
    std::vector<FoldRow> foldRows() const;
    // The cover recording's file name; none without one.
    std::optional<std::string> coverName() const;
    // The model's operations; each checks, records and selects for itself.
    void chooseCoverVideo();
    void clearCoverVideo();
    void addFoldAtPlayhead();
    void selectFold(const ostrel::Uuid& id);
    void removeFold(const ostrel::Uuid& id);

    // ---- orientation: the four quarter turns of the roll
    static std::vector<SegmentItem<float>> orientationItems();

    // ---- the finish
    DeviceFinish finish() const;
    void setFinish(const DeviceFinish& finish);
    Binding<DeviceFinish> finishBinding() const;
    Binding<QColor> clayColourBinding() const;
    DeviceFinishes::Row finishRow() const;
    // None puts the committed look back; a finish is shown as "Finish".
    void previewFinish(const std::optional<DeviceFinish>& finish);

    // Hears every value the section reads.
    Binding<int>::Watch watch() const;

private:
    AppModel& model_;
    Features& features_;

    void writeKind(DeviceLookKind kind, bool computer, bool frame);
};

}  // namespace nimbalo
