// The names of undo steps, worked out from the snapshots before and after.
#include <algorithm>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

using ostrel::EditSegment;

std::string cutName(const std::optional<ostrel::EditList>& fromList, const ostrel::EditList& to) {
    static const std::vector<EditSegment> none;
    const auto& F = fromList ? fromList->segments : none;
    const auto& T = to.segments;
    auto frozen = [](const std::vector<EditSegment>& s) {
        return std::count_if(s.begin(), s.end(), [](const EditSegment& e) { return e.freeze; });
    };
    if (frozen(F) != frozen(T)) return "Freeze Frame";
    if ((F.empty() && T.size() > 1) || (!F.empty() && T.size() > F.size())) return "Split";
    if (T.size() < F.size()) return "Delete Clip";
    const std::optional<ostrel::TransitionKind> fromExit = fromList ? fromList->exit : std::nullopt;
    if (fromExit != to.exit) return "Transition";
    const size_t common = std::min(F.size(), T.size());
    for (size_t i = 0; i < common; ++i)
        if (F[i].transition != T[i].transition) return "Transition";
    bool sameIds = F.size() == T.size();
    for (size_t i = 0; sameIds && i < F.size(); ++i) sameIds = F[i].id == T[i].id;
    if (!sameIds) return "Reorder Clips";
    for (size_t i = 0; i < common; ++i)
        if (std::fabs(F[i].speed - T[i].speed) > 0.0001) return "Speed Change";
    return "Clip Trim";
}

std::string deviceTrackName(const Snapshot& from, const Snapshot& to) {
    const auto& F = *from.extraTracks;
    const auto& T = *to.extraTracks;
    auto faces = [](const std::vector<ostrel::DeviceTrack>& v) {
        return std::count_if(v.begin(), v.end(), [](const ostrel::DeviceTrack& t) { return t.face.has_value(); });
    };
    if (faces(F) != faces(T)) return faces(T) > faces(F) ? "Add Face Cam" : "Delete Face Cam";
    if (T.size() > F.size()) return "Add Device Track";
    if (T.size() < F.size()) return "Delete Device Track";
    bool any = false;
    bool allFaces = true;
    for (const auto& t : T) {
        if (std::find(F.begin(), F.end(), t) != F.end()) continue;
        any = true;
        allFaces = allFaces && t.face.has_value();
    }
    return any && allFaces ? "Face Cam Change" : "Device Track Change";
}

std::string titleName(const std::vector<ostrel::Title>& from, const std::vector<ostrel::Title>& to) {
    auto noun = [](const ostrel::Title* t) { return t && t->isPicture() ? std::string("Picture") : std::string("Title"); };
    if (to.size() > from.size()) return "Add " + noun(&to.back());
    if (to.size() < from.size()) {
        const ostrel::Title* gone = nullptr;
        for (const auto& t : from) {
            const bool kept = std::any_of(to.begin(), to.end(), [&](const ostrel::Title& u) { return u.id == t.id; });
            if (!kept) {
                gone = &t;
                break;
            }
        }
        return "Delete " + noun(gone);
    }
    for (size_t i = 0; i < to.size(); ++i)
        if (!(from[i] == to[i])) return noun(&to[i]) + " Change";
    return noun(nullptr) + " Change";
}

size_t cameraKeyframes(const std::vector<ostrel::CameraShot>& shots) {
    size_t n = 0;
    for (const auto& s : shots)
        if (s.kind == ostrel::CameraMoveKind::keyframes && s.target == ostrel::ShotTarget::camera) n += s.keys.size();
    return n;
}

std::string cameraName(const std::vector<ostrel::CameraShot>& from, const std::vector<ostrel::CameraShot>& to) {
    const size_t kf = cameraKeyframes(from);
    const size_t kt = cameraKeyframes(to);
    if (to.size() >= from.size() && kt > kf) return "Add Camera Keyframe";
    bool onlyKeys = from.size() == to.size() && kf == kt && kf > 0;
    for (size_t i = 0; onlyKeys && i < from.size(); ++i) {
        onlyKeys = from[i].id == to[i].id && from[i].kind == to[i].kind;
        if (onlyKeys && from[i].keys == to[i].keys) onlyKeys = from[i] == to[i];
    }
    if (onlyKeys) return "Camera Keyframe Change";
    if (to.size() > from.size()) return "Add Camera Move";
    if (to.size() < from.size()) return "Delete Camera Move";
    return "Camera Move Change";
}

std::string countName(size_t from, size_t to, const char* more, const char* fewer, const char* same) {
    return to > from ? more : to < from ? fewer : same;
}

}  // namespace

// Each snapshot entry has its step name here, by hand.
static_assert(kProjectFieldCount == 31, "name the steps of the new project field here");

std::string AppModel::stepName(const Snapshot& from, const Snapshot& to) const {
    if (firstPassStep_ && from == firstPassStep_->from && to == firstPassStep_->to) return "Automatic Edit";
    for (auto it = autoSteps_.rbegin(); it != autoSteps_.rend(); ++it)
        if (from == it->from && to == it->to) return it->name;
    const auto& fe = *from.edits;
    const auto& te = *to.edits;
    if (fe && !te) return "Reset Edits";
    if (te && (!fe || !(*fe == *te))) return cutName(fe, *te);
    if (from.stillDuration != to.stillDuration) return "Screenshot Length";
    if (!(from.extraTracks == to.extraTracks) || !(from.primaryPlacement == to.primaryPlacement) ||
        from.primaryVisibleEnd != to.primaryVisibleEnd)
        return deviceTrackName(from, to);
    if (!(from.rotationMarkers == to.rotationMarkers))
        return countName(from.rotationMarkers->size(), to.rotationMarkers->size(), "Add Rotation",
                              "Delete Rotation", "Rotation Change");
    if (!(from.foldMarkers == to.foldMarkers))
        return countName(from.foldMarkers->size(), to.foldMarkers->size(), "Add Fold", "Delete Fold",
                              "Fold Change");
    if (from.outerVideo != to.outerVideo || std::fabs(from.outerVideoOffset - to.outerVideoOffset) > 0.005)
        return to.outerVideo ? "Outer Screen Change" : "Clear Outer Screen";
    if (from.offLanes != to.offLanes) return to.offLanes.size() > from.offLanes.size() ? "Turn Off Track" : "Turn On Track";
    if (!(from.captions == to.captions))
        return countName(from.captions->cues.size(), to.captions->cues.size(), "Add Captions",
                              "Delete Captions", "Caption Change");
    if (!(from.clips == to.clips)) return "Clips Change";
    if (!(from.trim == to.trim)) return "Trim";
    if (!(from.callouts == to.callouts))
        return countName(from.callouts->size(), to.callouts->size(), "Add Callout", "Delete Callout",
                              "Callout Change");
    if (!(from.titles == to.titles)) return titleName(*from.titles, *to.titles);
    if (!(from.shots == to.shots)) return cameraName(*from.shots, *to.shots);
    if (!(from.censors == to.censors)) return "Blur";
    if (!(from.crop == to.crop)) return "Crop";
    if (!(from.touches == to.touches)) return "Taps";
    if (!(from.cards == to.cards)) return "Intro & Outro";
    if (!(from.audio == to.audio)) return "Audio Change";
    if (from.motion != to.motion) return "Motion Preset";
    if (from.aspect != to.aspect) return "Format";
    if (from.environmentImage != to.environmentImage) return "Studio Light";
    if (from.scene != to.scene) return "Rendered Scene";
    if (!(from.style == to.style)) return styleStepName(*from.style, *to.style);
    return "Background Change";
}

std::string AppModel::styleStepName(const ostrel::Style& a, const ostrel::Style& b) {
#define DIFF(field) (!(a.field == b.field))
    const bool size = DIFF(deviceScale);
    const bool position = DIFF(deviceX) || DIFF(deviceY);
    const bool rotation = DIFF(deviceYawDeg) || DIFF(devicePitchDeg) || DIFF(deviceRollDeg);
    const int placementParts = int(size) + int(position) + int(rotation);
    const char* placement = placementParts >= 2 ? "Placement"
                            : size              ? "Device Size"
                            : position          ? "Device Position"
                                                : "Device Rotation";
    const std::pair<const char*, bool> aspects[] = {
        {"Device Model", DIFF(deviceModel) || DIFF(deviceSize)},
        {"Device Style", DIFF(flat) || DIFF(screenOnly)},
        {"Lid Opening", DIFF(lidIntro)},
        {"Device Finish", DIFF(deviceColor) || DIFF(clay) || DIFF(clayColor) || DIFF(deviceLogo)},
        {"Corner Radius", DIFF(cornerRadius) || DIFF(screenCorner)},
        {placement, placementParts > 0},
        {"Shadow", DIFF(shadowSoftness) || DIFF(shadowOpacity) || DIFF(lightAngleDeg) || DIFF(shadowBelow) ||
                       DIFF(shadowDistance) || DIFF(shadowTinted) || DIFF(shadowTint)},
        {"Glow", DIFF(glow) || DIFF(glowColor)},
        {"Camera", DIFF(cameraYawDeg) || DIFF(cameraPitchDeg) || DIFF(cameraPanX) || DIFF(cameraPanY) ||
                       DIFF(cameraDistance) || DIFF(cameraLens)},
        {"Studio Light", DIFF(studio) || DIFF(envIntensity) || DIFF(envYawDeg) || DIFF(envPitchDeg) ||
                             DIFF(envContrast) || DIFF(envBackground) || DIFF(screenLight)},
        {"Pattern", DIFF(pattern) || DIFF(patternColor) || DIFF(patternOpacity) || DIFF(patternSize) ||
                        DIFF(patternWeight) || DIFF(patternRotationDeg)},
        {"Background", DIFF(bgVideoBlur) || DIFF(bgVideoDim) || DIFF(bgImageBlur) || DIFF(bgImageDim) ||
                           DIFF(bgGradient) || DIFF(bgGradientAngleDeg) || DIFF(bgBlend) || DIFF(bgBlendColor) ||
                           DIFF(bgBlendOpacity)},
        {"Background Motion", DIFF(bgMotion) || DIFF(bgMotionSpeed) || DIFF(bgMotionAmount)},
        {"Background Depth", DIFF(bgParallax)},
        {"Grain", DIFF(bgGrain) || DIFF(grainWholeFrame)},
        {"Vignette", DIFF(vignette) || DIFF(vignetteSoftness)},
        {"Motion", DIFF(motionSpeed) || DIFF(motionBounce) || DIFF(motionDelay)},
        {"Effects", DIFF(motionBlur) || DIFF(lensBlur) || DIFF(focusOffset) || DIFF(bloom) || DIFF(bloomThreshold) ||
                        DIFF(bloomSpread) || DIFF(reflection)},
        {"Tap Effects", DIFF(rippleSize) || DIFF(rippleColor) || DIFF(rippleAutoColor) || DIFF(autoZoom) ||
                            DIFF(zoomHold) || DIFF(hideIndicators)},
        {"Screenshot Scroll", DIFF(scrollScreen) || DIFF(scrollTravel) || DIFF(scrollStart) || DIFF(scrollDuration)},
    };
#undef DIFF
    std::vector<const char*> changed;
    for (const auto& [name, differs] : aspects)
        if (differs) changed.push_back(name);
    if (changed.size() == 1) return changed.front();
    if (changed.size() >= 3) return "Look";
    return "Style Change";
}

std::string AppModel::undoTitle() const {
    if (!canUndo()) return "Undo";
    const Snapshot cur = snapshot();
    const auto& h = history();
    const auto i = size_t(historyIndex());
    const Snapshot& entry = h[i];
    const Snapshot& from = cur == entry ? h[i == 0 ? 0 : i - 1] : entry;
    return "Undo " + stepName(from, cur);
}

std::string AppModel::redoTitle() const {
    const auto i = size_t(historyIndex());
    if (i + 1 >= history().size()) return "Redo";
    return "Redo " + stepName(history()[i], history()[i + 1]);
}

}  // namespace nimbalo
