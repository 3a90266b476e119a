#pragma once
// What the event row selects: the selection case each bar stands for (a
// grouped blur bar stands for each of its areas), whether a bar shows as
// selected, a click with or without Shift/Command, the selection a menu
// command acts on, and the rubber-band marquee over the row. Geometry in
// points, in the row's own space (row r at y = 28 r).
#include <optional>
#include <vector>

#include "NimbaloApp/model/Selection.h"
#include "NimbaloApp/timeline/EventRows.h"
#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo {

class AppModel;

namespace EventSelection {

Selection selection(const TimelineEvent& event);
// One per member of a bar standing for two or more areas, else `selection`.
std::vector<Selection> selections(const TimelineEvent& event);
bool isSelected(const AppModel& model, const TimelineEvent& event);
// A click on the bar; `toggle`: Shift or Command was held.
void select(AppModel& model, const TimelineEvent& event, bool toggle);
// Before Copy, Duplicate or the group delete: an unselected bar becomes the selection.
void selectForMenu(AppModel& model, const TimelineEvent& event);

}  // namespace EventSelection

// The row's geometry.
namespace EventGeometry {
constexpr double kRowHeight = 24;
constexpr double kRowPitch = 28;
constexpr double kMinWidth = 14;

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool intersects(const Rect& o) const;
    bool operator==(const Rect&) const = default;
};

// Rows shown: at least one, even with no events.
int rowCount(const std::vector<TimelineEvent>& events);
double height(int rows);
// What a marquee hits of an event: at least 14 points wide, one row high.
Rect hitRect(const TimelineScale& scale, const TimelineEvent& event);
}  // namespace EventGeometry

// The rubber band: shown once a drag on the row's empty part travels past
// 3 points; it selects what it touches, after the selection kept from when
// it appeared (with Shift held then), and drops what it stops touching.
class EventMarquee {
public:
    static constexpr double kThreshold = 3;

    // A drag's change: where it began and where the pointer is now;
    // `shift` is read only when the band first appears.
    void change(AppModel& model, const std::vector<TimelineEvent>& events, const TimelineScale& scale, double startX,
                double startY, double x, double y, bool shift);
    // The drag ended: a click (no band shown) clears the selection.
    void end(AppModel& model);
    const std::optional<EventGeometry::Rect>& rect() const { return rect_; }

private:
    std::optional<EventGeometry::Rect> rect_;
    std::vector<Selection> base_;
};

}  // namespace nimbalo
