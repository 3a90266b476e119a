#pragma once
// What the keyframe editor derives from the shot and the playhead on every
// use (where the playhead is in the shot, the key there, the key whose
// easing is shown, the neighbours, the pose) and the texts it shows from
// them. Plain values, interface thread (they read the preview).
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/views/keyframes/ChannelSpec.h"
#include "OstrelKit/preview/PreviewFaces.h"
#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo {

struct EditorPlace {
    double dur = 0.01;   // max(duration, 0.01)
    double local = 0;    // the playhead as a fraction of the shot, within 0...1
    double snap = 0;     // one frame at 30 fps, as a fraction of the shot
    double lead = 0;     // the opening card's lead
    std::vector<size_t> sortedKeys;     // indices of the keys by `at`, stable
    std::optional<size_t> keyHere;      // the key at the playhead (within snap)
    std::optional<size_t> easingIndex;  // the key whose easing is shown
    ostrel::CameraShot::Neighbours neighbours;
    ostrel::CameraKeyframe framing;     // the pose at the playhead

    static EditorPlace of(const ostrel::CameraShot& shot, const ostrel::PreviewQuery& preview);

    // "Keyframe 2 of 3", or "3 keyframes".
    std::string statusTitle(const ostrel::CameraShot& shot) const;
    // The playhead in the finished video, then " · between" without a key
    // here, " · some values" when the key here keys fewer than all channels.
    std::string statusTime(const ostrel::CameraShot& shot) const;
    bool keyHereIsWhole(const ostrel::CameraShot& shot) const;
    bool canDelete(const ostrel::CameraShot& shot) const;
    std::string deleteTip(const ostrel::CameraShot& shot) const;
    // The shown easing's key is the last in time.
    bool easingIsLast(const ostrel::CameraShot& shot) const;
};

namespace KeyframeTexts {
// What follows the last keyframe, by target and hold.
std::string afterLast(const ostrel::CameraShot& shot);
std::string easingTitle(ostrel::CameraEasing easing);
std::string lanesTip(bool shown);
std::string linkTip(bool linked);
std::string inTip(const ostrel::CameraShot& shot);
std::string outTip(bool held);
std::string keyTip(const ChannelSpec& spec, bool keyed);
std::string keyAccessible(const ChannelSpec& spec, bool keyed);
std::string chipTip(const ChannelSpec& spec, bool animated, bool hidden);
std::string chipAccessibleValue(bool animated, bool hidden);
// "4 keyframes, 2 values changing".
std::string graphValue(size_t keys, size_t shown);
}  // namespace KeyframeTexts

}  // namespace nimbalo
