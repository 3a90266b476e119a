#include "NimbaloApp/timeline/EventPillDrag.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/Haptics.h"
#include "NimbaloApp/model/KeyMap.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo {

namespace EventPillLook {

double x(const TimelineScale& scale, const TimelineEvent& event) { return scale.x(event.start); }

double width(const TimelineScale& scale, const TimelineEvent& event) {
    return std::max(scale.x(event.end) - scale.x(event.start), kMinWidth);
}

bool showsLabel(double width) { return width >= kLabelWidth; }

std::string shownLabel(const TimelineEvent& event) {
    std::string label = event.label;
    if (event.kind != EventKind::blur) return label;
    static const std::string prefix = "Blur · ";
    for (size_t at = label.find(prefix); at != std::string::npos; at = label.find(prefix, at)) label.erase(at, prefix.size());
    return label;
}

std::string symbol(const TimelineEvent& event) {
    if (event.symbol) return *event.symbol;
    switch (event.kind) {
        case EventKind::title: return "textformat";
        case EventKind::callout: return "scope";
        case EventKind::caption: return "captions.bubble.fill";
        case EventKind::camera: return "video.fill";
        case EventKind::device: return "iphone.gen3";
        case EventKind::rotation: return "rotate.right";
        case EventKind::fold: return "book.pages";
        case EventKind::blur: break;
    }
    return "eye.slash.fill";
}

double minimumLength(EventKind kind) {
    switch (kind) {
        case EventKind::camera:
        case EventKind::device: return 0.8;
        case EventKind::rotation: return 0.15;
        default: return 0.3;
    }
}

std::string help(const TimelineEvent& event, bool hasKeys) {
    if (hasKeys)
        return event.label +
               ": drag to move, drag an end to change its length. Click a ◆ keyframe to edit it, drag it to retime, " +
               KeyMap::optionText(nullptr) + "-click the bar to add one.";
    if (event.movable) return event.label + ": drag to move, drag an end to change its length. Shift-click to select more.";
    return event.label;
}

std::string shownTime(double t, const TimelineScale& scale) {
    return ostrel::NumText::formatTime(std::fmax(t - scale.lower, 0.0));
}

std::string spoken(const TimelineEvent& event, const TimelineScale& scale) {
    return event.label + ", " + shownTime(event.start, scale) + " to " + shownTime(event.end, scale);
}

double diamondCentre(double width, double at) {
    const double m = std::min(width * 0.25, 9.0);
    return std::min(std::max(width * at, m), width - m);
}

std::string diamondHelp(bool whole) {
    return whole ? "Keyframe: click to edit, drag to retime, right-click to delete"
                 : "Keyframe that sets some values: click to edit, drag to retime, right-click to delete";
}

}  // namespace EventPillLook

void EventPillDrag::noteSnap(double computed, double final, Haptics* haptics) {
    const bool caught = std::fabs(computed - final) > kSnapEpsilon;
    if (caught && !snapped && haptics) haptics->alignmentTick();
    snapped = caught;
}

void EventPillDrag::moveChanged(const TimelineEvent& event, const TimelineScale& scale, const PillCallbacks& c,
                                double translation, Haptics* haptics) {
    if (!dragOrigin) {
        if (c.onMoveBegan) c.onMoveBegan();
        dragOrigin = std::pair{event.start, event.end};
    }
    const auto [o0, o1] = *dragOrigin;
    const double len = o1 - o0;
    const double r = o0 + translation / scale.pointsPerSecond();
    const double s1 = c.snap ? c.snap(r) : r;
    const double e = s1 + len;
    const double s2 = c.snap ? c.snap(e) : e;
    const bool endCaught = std::fabs(s2 - e) > kSnapEpsilon;
    double start = endCaught ? s2 - len : s1;
    noteSnap(r, start, haptics);
    start = std::min(std::max(start, 0.0), scale.duration - len);
    const double end = start + len;
    if (endCaught)
        snapAt = end;
    else if (std::fabs(s1 - r) > kSnapEpsilon)
        snapAt = start;
    else
        snapAt.reset();
    if (c.onChange) c.onChange(start, end, true);
}

void EventPillDrag::edgeChanged(bool left, const TimelineEvent& event, const TimelineScale& scale,
                                const PillCallbacks& c, double translation, Haptics* haptics) {
    if (!dragOrigin) dragOrigin = std::pair{event.start, event.end};
    const auto [o0, o1] = *dragOrigin;
    const double shortest = EventPillLook::minimumLength(event.kind);
    const double r = (left ? o0 : o1) + translation / scale.pointsPerSecond();
    const double t = c.snap ? c.snap(r) : r;
    noteSnap(r, t, haptics);
    if (std::fabs(t - r) > kSnapEpsilon)
        snapAt = t;
    else
        snapAt.reset();
    if (!c.onChange) return;
    if (left)
        c.onChange(std::max(std::min(t, o1 - shortest), 0.0), o1, false);
    else
        c.onChange(o0, std::min(std::max(t, o0 + shortest), scale.duration), false);
}

void EventPillDrag::barEnded(const PillCallbacks& c) {
    dragOrigin.reset();
    snapped = false;
    snapAt.reset();
    if (c.onEnded) c.onEnded();
}

void EventPillDrag::click(const PillCallbacks& c, double x, double width, bool option) {
    if (c.keys && option) return c.keys->add(x / width);
    if (c.onSelect) c.onSelect();
}

void EventPillDrag::keyChanged(const KeyMark& mark, const TimelineEvent& event, double width, const PillCallbacks& c,
                               double translation, Haptics* haptics) {
    const KeyDrag d = keyDrag.value_or(KeyDrag{mark.id, mark.at, false});
    const bool moved = d.moved || std::fabs(translation) > kKeyThreshold;
    keyDrag = KeyDrag{mark.id, d.at, moved};
    if (!moved || !c.keys) return;
    const double span = event.end - event.start;
    const double r = event.start + span * (d.at + translation / width);
    const double t = c.snap ? c.snap(r) : r;
    noteSnap(r, t, haptics);
    if (std::fabs(t - r) > kSnapEpsilon)
        snapAt = t;
    else
        snapAt.reset();
    c.keys->move(mark.id, (t - event.start) / std::max(span, 0.000001));
}

void EventPillDrag::keyEnded(const KeyMark& mark, const PillCallbacks& c) {
    if ((!keyDrag || !keyDrag->moved) && c.keys) c.keys->select(mark.id);
    keyDrag.reset();
    snapped = false;
    snapAt.reset();
}

std::optional<EventPillDrag::Readout> EventPillDrag::readout(const TimelineEvent& event,
                                                             const TimelineScale& scale) const {
    if (keyDrag && keyDrag->moved) {
        for (const auto& m : event.marks) {
            if (m.id != keyDrag->id) continue;
            const double w = EventPillLook::width(scale, event);
            const double t = event.start + m.at * (event.end - event.start);
            return Readout{EventPillLook::shownTime(t, scale), std::max(w * m.at - 22, 0.0)};
        }
    }
    if (dragOrigin)
        return Readout{EventPillLook::shownTime(event.start, scale) + " – " + EventPillLook::shownTime(event.end, scale),
                       0};
    return std::nullopt;
}

namespace EventPillActions {

bool perform(const std::string& action, const TimelineEvent& event, const PillCallbacks& c) {
    if (!event.movable || !c.onChange) return false;
    const double len = event.end - event.start;
    const double shortest = EventPillLook::minimumLength(event.kind);
    if (action == "Move Earlier" || action == "Move Later") {
        const double s = std::max(event.start + (action == "Move Earlier" ? -0.25 : 0.25), 0.0);
        c.onChange(s, s + len, true);
    } else if (action == "Make Longer") {
        c.onChange(event.start, std::max(event.start + shortest, event.end + 0.25), false);
    } else if (action == "Make Shorter") {
        c.onChange(event.start, std::max(event.start + shortest, event.end - 0.25), false);
    } else {
        return false;
    }
    return true;
}

}  // namespace EventPillActions

}  // namespace nimbalo
