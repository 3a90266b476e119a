#pragma once
// The bars of the timeline's event row, built afresh from a window's model
// and preview on every layout: every title, callout, caption, move, rotation
// and fold marker and blur area as a bar on the timeline's clock, stacked in
// bands by kind, plus the keyframe-lane rows of the one selected custom
// move. Pure functions; nothing is cached. Bars are addressed by `id`.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/timeline/EventKind.h"
#include "NimbaloApp/timeline/KeyLane.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/timeline/EditList.h"

namespace ostrel {
class PreviewQuery;
struct CameraShot;
struct Title;
}  // namespace ostrel

namespace nimbalo {

class AppModel;

struct TimelineEvent {
    std::string id;  // a prefix by kind and the item's id (plus a suffix for blur bars and lanes)
    EventKind kind = EventKind::title;
    ostrel::Uuid modelID;  // a grouped blur bar: the censor of its first piece
    double start = 0;      // timeline seconds
    double end = 0;
    std::string label;
    std::vector<KeyMark> marks;  // keyframed moves and lanes only
    bool movable = true;
    std::vector<ostrel::Uuid> members;  // the censors of a blur bar that may group
    int row = 0;
    std::optional<std::string> symbol;
    std::optional<KeyLane> lane;  // set on a keyframe-lane row only
    bool operator==(const TimelineEvent&) const = default;
};

namespace EventRows {

// Every bar with its row, and the lane rows when shown.
std::vector<TimelineEvent> events(const AppModel& model, const ostrel::PreviewQuery& preview);
// The blur bars (row 0) of the censors on a timeline of `duration` seconds.
std::vector<TimelineEvent> blurBars(const std::vector<ostrel::Censor>& censors,
                                    const std::optional<ostrel::EditList>& edits, double duration);
// The events with the lane rows of the one selected keyframed move put in.
std::vector<TimelineEvent> withKeyLanes(std::vector<TimelineEvent> events, const AppModel& model);
// Rows are assigned kind by kind in the kinds' order (in place).
void assignRows(std::vector<TimelineEvent>& events);

// Row to lane title, for the lane rows; the first of a row wins.
std::map<int, std::string> laneTitles(const std::vector<TimelineEvent>& events);
// One kind per row: that of the row's first event, else `title`.
std::vector<EventKind> rowKinds(const std::vector<TimelineEvent>& events);
// The row of the first camera move; device moves do not count.
std::optional<int> cameraRow(const std::vector<TimelineEvent>& events);

// ---- labels
// The first non-empty line; empty when there is none.
std::string firstLine(const std::string& text);
std::string titleLabel(const ostrel::Title& title);
// The angle to the nearest whole degree, halves away from zero, and "°";
// an angle that is not a finite whole number of reasonable size reads "Rotate".
std::string rotationLabel(float degrees);
// A move's name on its bar.
std::string moveTitle(const ostrel::CameraShot& shot);

}  // namespace EventRows

}  // namespace nimbalo
