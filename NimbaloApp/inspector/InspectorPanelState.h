#pragma once
// What the inspector panel shows, worked out afresh from the window's model
// on every layout and kept nowhere: the panel item (the inspected item, else
// the video while a recording is loaded), the tab on screen, the page and
// its identity, the tab bar's segments, the footer; beside it the item
// page's choice of inspector, the aspect menu and the newest note's
// signature. No widgets: the panel's widgets draw what this says.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/inspection/Inspection.h"
#include "NimbaloApp/model/ModelTypes.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

struct Features;

// The tab's identity text: "canvas", "scene", "item", "notes".
std::string tabName(InspectorTab tab);

// One segment of the tab bar.
struct TabSegment {
    InspectorTab tab = InspectorTab::canvas;
    std::string symbol;
    std::string name;
    bool operator==(const TabSegment&) const = default;
};

// The page in the panel's scroll area.
enum class PanelPage : uint8_t { canvas, scene, item, notes };

// The strip under the page: nothing, the mode's button, or the note composer.
enum class PanelFooter : uint8_t { none, editTiming, looks, composer };

struct InspectorPanelState {
    bool recording = false;
    std::optional<InspectedItem> item;  // the panel item
    InspectorTab stored = InspectorTab::canvas;
    InspectorTab shown = InspectorTab::canvas;
    PanelPage page = PanelPage::canvas;
    // A new identity opens the page afresh, scrolled to the top.
    std::string identity;
    std::vector<TabSegment> segments;
    PanelFooter footer = PanelFooter::none;
    bool operator==(const InspectorPanelState&) const = default;

    // `working`: a note is being worked on.
    static InspectorPanelState of(const Features& window, bool working = false);
};

namespace InspectorPanel {

std::optional<InspectedItem> panelItem(const std::optional<InspectedItem>& inspected, bool recording);
// The item tab without an item shows the canvas; the stored tab stays.
InspectorTab shownTab(InspectorTab stored, const std::optional<InspectedItem>& item);
std::string pageIdentity(InspectorTab shown, const std::optional<InspectedItem>& item);
std::vector<TabSegment> segments(const std::optional<InspectedItem>& item, bool working);
PanelFooter footer(bool recording, InspectorTab shown, AppMode mode);

// One entry of the aspect menu; no aspect: the divider.
struct AspectEntry {
    std::optional<ostrel::OutputAspect> aspect;
    std::string label;
    bool operator==(const AspectEntry&) const = default;
};
const std::vector<AspectEntry>& aspectMenu();
// The label of `aspect` in the menu, empty when it has none.
std::string aspectLabel(ostrel::OutputAspect aspect);

// The newest note as the notes page's scrolling hears of it.
struct NewestNote {
    std::string state;  // the note state's case name
    int takes = 0;
    bool newestTakeHasPicture = false;
    bool hasBefore = false;
};
// "state takes picture before"; empty without a note.
std::string noteSignature(const std::optional<NewestNote>& newest);

}  // namespace InspectorPanel

// The inspector the item page shows, and what it is handed.
enum class ItemInspector : uint8_t {
    video, picture, title, shot, censor, tap, audio, music, deviceTrack, rotation, fold, cover, caption, card,
    callout, nothing,
};

struct ItemPageChoice {
    ItemInspector inspector = ItemInspector::video;
    std::optional<int64_t> clip;  // the video page's clip; none: the whole recording
    std::optional<ostrel::Uuid> id;
    double time = 0;  // a tap's
    ostrel::CardKind card = ostrel::CardKind::intro;
    double videoLength = 0.5;
    double recordingLength = 0;
    bool operator==(const ItemPageChoice&) const = default;
};

namespace ItemPages {

// The trimmed length, never under 0.5 s.
double videoLength(double trimStart, double trimEnd);
// A selection that no longer resolves gives the whole recording's video page.
ItemPageChoice choose(const Features& window);
std::string inspectorName(ItemInspector inspector);

}  // namespace ItemPages

}  // namespace nimbalo
