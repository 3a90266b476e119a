#include "NimbaloApp/timeline/EventMoves.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/Features.h"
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
    const auto& p = m.preview();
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
    for (const auto& e : EventRows::events(m, m.preview())) {
        const auto at = origins.find(e.id);
        if (at != origins.end()) apply(e, at->second.first + offset, at->second.second + offset);
    }
    for (const auto& s : m.allSelected()) {
        if (s.kind != Selection::Kind::audio) continue;
        auto audio = m.audio();
        const auto clip = findEventItem(audio.clips, s.id);
        if (clip == audio.clips.end()) continue;
        const double origin = audioOrigins_.try_emplace(s.id, clip->start).first->second;
        clip->start = std::fmax(origin + offset, 0.0);
        m.setAudio(audio);
    }
}

void EventMoves::apply(const TimelineEvent& event, double start, double end) {
    AppModel& m = f_.model;
    auto& preview = m.preview();
    const double s0 = std::fmax(start, 0.0);
    const double len = end - start;
    const double rel = std::fmax(start - preview.trimStart(), 0.0);
    const auto& id = event.modelID;
    switch (event.kind) {
        case EventKind::title: {
            auto l = m.titles();
            auto it = findEventItem(l, id);
            if (it == l.end()) return;
            it->start = rel;
            m.setTitles(l);
            it->duration = std::fmax(len, EventLimits::kTitle);
            m.setTitles(l);
            return;
        }
        case EventKind::callout: {
            auto l = m.callouts();
            auto it = findEventItem(l, id);
            if (it == l.end()) return;
            it->start = rel;
            m.setCallouts(l);
            it->duration = std::fmax(len, EventLimits::kTitle);
            m.setCallouts(l);
            return;
        }
        case EventKind::caption: {
            auto c = m.captions();
            auto it = findEventItem(c.cues, id);
            if (it == c.cues.end()) return;
            const double oldStart = it->start;
            it->start = s0;
            m.setCaptions(c);
            it->end = std::fmax(end, s0 + EventLimits::kCaption);
            m.setCaptions(c);
            if (it->words.empty()) return;
            const double factor = (it->end - s0) / std::fmax(it->words.back().end - oldStart, 0.1);
            for (auto& w : it->words) {
                const double ws = s0 + factor * (w.start - oldStart);
                w.end = std::fmax(s0 + factor * (w.end - oldStart), ws + 0.04);
                w.start = ws;
            }
            m.setCaptions(c);
            return;
        }
        case EventKind::camera:
        case EventKind::device: {
            auto l = m.shots();
            auto it = findEventItem(l, id);
            if (it == l.end()) return;
            it->start = rel;
            m.setShots(l);
            it->duration = std::fmax(len, EventLimits::kMove);
            m.setShots(l);
            return;
        }
        case EventKind::rotation: {
            auto l = m.rotationMarkers();
            auto it = findEventItem(l, id);
            if (it == l.end()) return;
            it->at = s0;
            m.setRotationMarkers(l);
            it->duration = limitedLength(len, EventLimits::kRotationMin, EventLimits::kRotationMax);
            m.setRotationMarkers(l);
            return;
        }
        case EventKind::fold: {
            auto l = m.foldMarkers();
            auto it = findEventItem(l, id);
            if (it == l.end()) return;
            it->at = s0;
            m.setFoldMarkers(l);
            it->duration = limitedLength(len, EventLimits::kFoldMin, EventLimits::kFoldMax);
            m.setFoldMarkers(l);
            return;
        }
        case EventKind::blur: {
            auto l = m.censors();
            auto it = findEventItem(l, id);
            if (it == l.end()) return;
            double a = start;
            double b = end;
            if (const auto& edits = m.edits()) {
                a = edits->sourceTime(a);
                b = edits->sourceTime(b);
            }
            if (!(b - a > EventLimits::kBlur)) return;
            it->start = a;
            m.setCensors(l);
            it->end = b;
            m.setCensors(l);
            return;
        }
    }
}

void EventMoves::end() {
    groupOrigins_.reset();
    audioOrigins_.clear();
}

}  // namespace nimbalo
