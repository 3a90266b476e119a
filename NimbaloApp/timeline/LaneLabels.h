#pragma once
// What the label column shows beside each row: the label table (text,
// symbol, lane, dimming, highlight, click) built from what the model holds,
// and the words of a label's eye and lock. The widgets only draw this.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/timeline/PanelLayout.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

// The kind of an event row: the kind of its first event.
enum class EventRowKind { title, callout, caption, camera, device, rotation, fold, blur };

struct DeviceRowInfo {
    ostrel::Uuid first;   // the row's first clip, which a click selects
    ostrel::Uuid leader;  // the clip whose switches and name the row uses
    std::string title;
    bool face = false;
    bool linked = false;
    bool hidden = false;
    bool selected = false;  // the primary selection is a clip of this row
};

struct LabelInputs {
    std::vector<EventRowKind> eventKinds;  // one per event row
    std::vector<std::optional<std::string>> keyLaneTitles;  // by event row; may be shorter
    bool suggestionRow = false;
    bool extraDevices = false;  // extra clips that are not a face cam exist
    bool tapRow = false;
    bool touches = false;
    bool hideIndicators = false;
    bool cover = false;
    bool coverSelected = false;
    bool coverLocked = false;
    std::vector<DeviceRowInfo> deviceRows;
    std::vector<ostrel::AudioLane> audioLanes;
    std::function<bool(ostrel::TrackLane)> isOff;
};

enum class LabelClick { none, selectCover, selectDeviceTrack };

struct LaneLabelSpec {
    PanelRowKind row = PanelRowKind::event;
    int index = 0;
    std::optional<std::string> text;
    std::string symbol;
    std::optional<ostrel::TrackLane> lane;
    std::optional<ostrel::Uuid> deviceTrack;
    bool dimmed = false;
    bool highlighted = false;
    double indent = 0;
    LabelClick click = LabelClick::none;
    std::optional<ostrel::Uuid> selects;  // the clip a device label's click selects
};

// One label per row that shows one, in the order of `panelRows`; the
// placeholders "Overlays" and "Audio" stand in for empty blocks, and a tap
// row without touches has no label.
std::vector<LaneLabelSpec> laneLabels(const LabelInputs& in);

// The words a label's switches show and speak.
struct LaneLabelWords {
    std::optional<std::string> text;
    std::optional<ostrel::TrackLane> lane;
    bool device = false;

    bool hasEye() const;
    bool hasLock() const;
    std::string helpName() const;    // tooltips
    std::string spokenName() const;  // accessibility
    std::string eyeTip(bool off) const;
    std::string lockTip(bool locked) const;
    std::string eyeSpoken(bool off) const;
    std::string lockSpoken(bool locked) const;
    std::string nameTip() const;  // the name's tooltip
};

}  // namespace nimbalo
