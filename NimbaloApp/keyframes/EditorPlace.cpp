#include "NimbaloApp/keyframes/EditorPlace.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "NimbaloApp/editing/FormatTime.h"

namespace nimbalo {

using ostrel::CameraShot;

EditorPlace EditorPlace::of(const CameraShot& shot, const ostrel::PreviewQuery& preview) {
    EditorPlace p;
    p.dur = std::fmax(shot.duration, 0.01);
    const double x = (preview.time() - preview.trimStart() - shot.start) / p.dur;
    p.local = std::isfinite(x) ? std::clamp(x, 0.0, 1.0) : 0.0;
    p.snap = (1.0 / 30.0) / p.dur;
    p.lead = preview.cardTiming().lead();
    p.sortedKeys.resize(shot.keys.size());
    std::iota(p.sortedKeys.begin(), p.sortedKeys.end(), size_t(0));
    std::stable_sort(p.sortedKeys.begin(), p.sortedKeys.end(),
                     [&](size_t a, size_t b) { return shot.keys[a].at < shot.keys[b].at; });
    p.keyHere = shot.keyIndex(p.local, p.snap);
    for (size_t i = 0; i < shot.keys.size(); ++i) {
        const double at = shot.keys[i].at;
        if (at > p.local + p.snap) continue;
        if (!p.easingIndex || at > shot.keys[*p.easingIndex].at) p.easingIndex = i;
    }
    if (!p.easingIndex && !p.sortedKeys.empty()) p.easingIndex = p.sortedKeys.front();
    p.neighbours = shot.neighbours(p.local, p.snap);
    p.framing = shot.framing(p.local);
    return p;
}

std::string EditorPlace::statusTitle(const CameraShot& shot) const {
    const size_t n = shot.keys.size();
    if (keyHere) {
        const auto it = std::find(sortedKeys.begin(), sortedKeys.end(), *keyHere);
        return "Keyframe " + std::to_string(size_t(it - sortedKeys.begin()) + 1) + " of " + std::to_string(n);
    }
    return std::to_string(n) + " keyframes";
}

bool EditorPlace::keyHereIsWhole(const CameraShot& shot) const {
    return keyHere && shot.keys[*keyHere].isWhole();
}

std::string EditorPlace::statusTime(const CameraShot& shot) const {
    std::string t = formatTime(lead + shot.start + local * shot.duration);
    if (!keyHere) return t + " · between";
    return keyHereIsWhole(shot) ? t : t + " · some values";
}

bool EditorPlace::canDelete(const CameraShot& shot) const { return keyHere && shot.keys.size() >= 3; }

std::string EditorPlace::deleteTip(const CameraShot& shot) const {
    if (!keyHere) return "The playhead isn't on a keyframe";
    if (shot.keys.size() < 3) return "A custom move needs at least two keyframes";
    return "Delete the keyframe at the playhead";
}

bool EditorPlace::easingIsLast(const CameraShot& shot) const {
    return easingIndex && !sortedKeys.empty() && shot.keys[*easingIndex].id == shot.keys[sortedKeys.back()].id;
}

namespace KeyframeTexts {

std::string afterLast(const CameraShot& shot) {
    if (shot.isDevice())
        return shot.hold ? "After the last keyframe the device stays in its pose until the next custom move."
                         : "After the last keyframe the device eases back to its resting pose.";
    return shot.hold ? "After the last keyframe the camera stays on its framing until the next custom move."
                     : "After the last keyframe the camera eases back to its resting view.";
}

std::string easingTitle(ostrel::CameraEasing easing) {
    using E = ostrel::CameraEasing;
    switch (easing) {
        case E::linear: return "Linear";
        case E::ease: return "Ease";
        case E::easeIn: return "Ease In";
        case E::easeOut: return "Ease Out";
        case E::easeInOut: return "Ease In-Out";
        case E::smooth: return "Smooth";
        case E::spring: return "Spring";
        case E::custom: return "Custom";
    }
    return {};
}

std::string lanesTip(bool shown) {
    return shown ? "Hide this move's lanes on the timeline" : "Show a lane for rotation, framing and lens on the timeline";
}

std::string linkTip(bool linked) {
    return linked ? "In and Out take the same time. Click to set them apart"
                  : "In and Out are set apart. Click to link them";
}

std::string inTip(const CameraShot& shot) {
    return std::string("How long the ") + (shot.isDevice() ? "device" : "camera") +
           " takes to move from rest into the first keyframe. 0 cuts straight to it";
}

std::string outTip(bool held) {
    return held ? "A held framing has no way out: the next custom move blends from it"
                : "How long it takes to ease back to rest after the last keyframe. 0 cuts straight back";
}

std::string keyTip(const ChannelSpec& spec, bool keyed) {
    return keyed ? "Remove the " + spec.title + " keyframe here" : "Key " + spec.title + " here";
}

std::string keyAccessible(const ChannelSpec& spec, bool keyed) {
    return keyed ? "Remove " + spec.title + " keyframe" : "Add " + spec.title + " keyframe";
}

std::string chipTip(const ChannelSpec& spec, bool animated, bool hidden) {
    if (!animated) return spec.title + " doesn't change in this move";
    return (hidden ? "Show " : "Hide ") + spec.title + " in the graph";
}

std::string chipAccessibleValue(bool animated, bool hidden) {
    if (!animated) return "Not animated";
    return hidden ? "Hidden" : "Shown";
}

std::string graphValue(size_t keys, size_t shown) {
    return std::to_string(keys) + " keyframes, " + std::to_string(shown) + " values changing";
}

}  // namespace KeyframeTexts

}  // namespace nimbalo
