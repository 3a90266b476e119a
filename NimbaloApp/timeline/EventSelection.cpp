#include "NimbaloApp/timeline/EventSelection.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace EventSelection {

Selection selection(const TimelineEvent& event) {
    return Selection::of(eventkind::selectionKind(event.kind), event.modelID);
}

std::vector<Selection> selections(const TimelineEvent& event) {
    if (event.members.size() < 2) return {selection(event)};
    std::vector<Selection> out;
    out.reserve(event.members.size());
    for (const auto& id : event.members) out.push_back(Selection::censor(id));
    return out;
}

bool isSelected(const AppModel& model, const TimelineEvent& event) {
    const auto primary = model.selection();
    const auto also = model.alsoSelected();
    for (const auto& s : selections(event)) {
        if (primary && *primary == s) return true;
        if (std::find(also.begin(), also.end(), s) != also.end()) return true;
    }
    return false;
}

void select(AppModel& model, const TimelineEvent& event, bool toggle) {
    const auto sels = selections(event);
    if (!toggle) {
        if (sels.size() > 1)
            model.setSelection(sels);
        else
            model.select(sels.front());
        return;
    }
    if (sels.size() == 1) return model.toggleInSelection(sels.front());
    std::vector<Selection> rest;
    for (const auto& s : model.allSelected())
        if (std::find(sels.begin(), sels.end(), s) == sels.end()) rest.push_back(s);
    if (!isSelected(model, event)) rest.insert(rest.end(), sels.begin(), sels.end());
    model.setSelection(rest);
}

void selectForMenu(AppModel& model, const TimelineEvent& event) {
    if (isSelected(model, event)) return;
    const auto sels = selections(event);
    if (sels.size() > 1)
        model.setSelection(sels);
    else
        model.select(sels.front());
}

}  // namespace EventSelection

namespace EventGeometry {

bool Rect::intersects(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
}

int rowCount(const std::vector<TimelineEvent>& events) {
    int rows = 0;
    for (const auto& e : events) rows = std::max(rows, e.row + 1);
    return std::max(rows, 1);
}

double height(int rows) { return kRowHeight * rows + (kRowPitch - kRowHeight) * (rows - 1); }

Rect hitRect(const TimelineScale& scale, const TimelineEvent& event) {
    const double x0 = scale.x(event.start);
    return {x0, kRowPitch * event.row, std::max(scale.x(event.end) - x0, kMinWidth), kRowHeight};
}

}  // namespace EventGeometry

void EventMarquee::change(AppModel& model, const std::vector<TimelineEvent>& events, const TimelineScale& scale,
                          double startX, double startY, double x, double y, bool shift) {
    const double dx = x - startX;
    const double dy = y - startY;
    if (std::hypot(dx, dy) <= kThreshold) return;
    if (!rect_) base_ = shift ? model.allSelected() : std::vector<Selection>{};
    rect_ = EventGeometry::Rect{std::min(x, startX), std::min(y, startY), std::fabs(dx), std::fabs(dy)};
    std::vector<Selection> chosen = base_;
    const auto locked = model.lockedLanes();
    for (const auto& e : events) {
        if (locked.contains(eventkind::lane(e.kind))) continue;
        if (!EventGeometry::hitRect(scale, e).intersects(*rect_)) continue;
        for (const auto& s : EventSelection::selections(e))
            if (std::find(chosen.begin(), chosen.end(), s) == chosen.end()) chosen.push_back(s);
    }
    model.setSelection(chosen);
}

void EventMarquee::end(AppModel& model) {
    if (!rect_) model.select(std::nullopt);
    rect_.reset();
}

}  // namespace nimbalo
