#include "NimbaloApp/timeline/EventMoves.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/items/ItemSpans.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/EventSelection.h"

namespace nimbalo {

namespace EventLimits {
double shortest(EventKind kind) {
    switch (kind) {
        case EventKind::title:
        case EventKind::callout: return kTitle;
        case EventKind::caption: return kCaption;
        case EventKind::camera:
        case EventKind::device: return kMove;
        case EventKind::rotation: return kRotationMin;
        case EventKind::fold: return kFoldMin;
        case EventKind::blur: break;
    }
    return kBlur;
}
}  // namespace EventLimits

namespace {

template <class List>
auto findEventItem(List& list, const ostrel::Uuid& id) {
    return std::find_if(list.begin(), list.end(), [&](const auto& x) { return x.id == id; });
}

double limitedLength(double v, double lo, double hi) { return std::fmin(std::fmax(v, lo), hi); }

}  // namespace

EventMoves::EventMoves(Features& features) : f_(features) {}

std::vector<double> EventMoves::snapTimes(const ostrel::Uuid& excluding) const {
    const AppModel& m = f_.model;
    const auto& p = m.query();
    std::vector<double> c = {0, p.duration(), p.time(), p.trimStart(), p.trimEnd()};
    if (const auto& edits = m.edits())
        for (double s : edits->starts()) c.push_back(s);
    for (double t : f_.scans.tapTimes()) c.push_back(t);
    for (double b : f_.timing.musicBeats()) c.push_back(b + p.trimStart());
    for (const auto& e : EventRows::events(m, p)) {
        if (e.modelID == excluding) continue;
        c.push_back(e.start);
        c.push_back(e.end);
    }
    return c;
}

double EventMoves::snap(double t, const ostrel::Uuid& excluding) const {
    if (!snappingOn(f_.model.settingsStore())) return t;
    return scale_.snap(t, snapTimes(excluding), TimelineScale::kSnapThreshold, f_.model.settingsStore());
}

void EventMoves::beginGroupMove(const TimelineEvent& pressed, const std::vector<TimelineEvent>& events) {
    AppModel& m = f_.model;
    const Selection s = EventSelection::selection(pressed);
    if (m.isSelected(s) && m.allSelected().size() > 1) {
        Origins origins;
        for (const auto& e : events)
            if (e.movable && m.isSelected(EventSelection::selection(e))) origins[e.id] = {e.start, e.end};
        groupOrigins_ = std::move(origins);
        return;
    }
    if (!m.isSelected(s)) m.select(s);
    groupOrigins_.reset();
}

void EventMoves::apply(const TimelineEvent& event, double start, double end, bool moving) {
    if (!moving || !groupOrigins_ || groupOrigins_->empty() || !groupOrigins_->contains(event.id))
        return apply(event, start, end);
    const Origins& origins = *groupOrigins_;
    double first = INFINITY;
    double last = -INFINITY;
    for (const auto& [id, span] : origins) {
        first = std::fmin(first, span.first);
        last = std::fmax(last, span.second);
    }
    double offset = start - origins.at(event.id).first;
    offset = std::fmax(offset, -first);
    offset = std::fmin(offset, scale_.duration - last);
    AppModel& m = f_.model;
    for (const auto& e : EventRows::events(m, m.query())) {
        const auto at = origins.find(e.id);
        if (at != origins.end()) apply(e, at->second.first + offset, at->second.second + offset);
    }
    for (const auto& s : m.allSelected()) {
        if (s.kind != Selection::Kind::audio) continue;
        const auto audio = m.audio();
        const auto clip = findEventItem(audio.clips, s.id);
        if (clip == audio.clips.end()) continue;
        const double origin = audioOrigins_.try_emplace(s.id, clip->start).first->second;
        ItemSpans::placeAudio(m, s.id, std::fmax(origin + offset, 0.0));
    }
}

void EventMoves::apply(const TimelineEvent& event, double start, double end) {
    AppModel& m = f_.model;
    ostrel::PreviewQuery& preview = m.query();
    const double s0 = std::fmax(start, 0.0);
    const double len = end - start;
    const double rel = std::fmax(start - preview.trimStart(), 0.0);
    const auto& id = event.modelID;
    switch (event.kind) {
    case EventKind::title: return ItemSpans::placeTitle(m, id, rel, std::fmax(len, EventLimits::kTitle));
    case EventKind::callout: return ItemSpans::placeCallout(m, id, rel, std::fmax(len, EventLimits::kTitle));
    case EventKind::caption: return ItemSpans::placeCaption(m, id, s0, std::fmax(end, s0 + EventLimits::kCaption));
    case EventKind::camera:
    case EventKind::device: return ItemSpans::placeShot(m, id, rel, std::fmax(len, EventLimits::kMove));
    case EventKind::rotation:
        return ItemSpans::placeRotation(m, id, s0,
                                        limitedLength(len, EventLimits::kRotationMin, EventLimits::kRotationMax));
    case EventKind::fold:
        return ItemSpans::placeFold(m, id, s0, limitedLength(len, EventLimits::kFoldMin, EventLimits::kFoldMax));
    case EventKind::blur: {
        double a = start;
        double b = end;
        if (const auto& edits = m.edits()) {
            a = edits->sourceTime(a);
            b = edits->sourceTime(b);
        }
        if (!(b - a > EventLimits::kBlur)) return;
        return ItemSpans::placeBlur(m, id, a, b);
    }
    }
}

void EventMoves::end() {
    groupOrigins_.reset();
    audioOrigins_.clear();
}

}  // namespace nimbalo
