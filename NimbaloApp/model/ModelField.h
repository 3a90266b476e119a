#pragma once
// The fields of the model whose writes reach the live preview. Each write
// through the model's setter names its field, also when the value is the
// one already held, so a restore pushes everything again.
#include <cstdint>
#include <string_view>

namespace nimbalo {

enum class ModelField : uint8_t {
    motion, aspect, backgroundMode, color1, color2, backgroundImage, backgroundVideo, environmentImage,
    scene, style, audio, titles, callouts, cards, shots, crop, censors, touches, extraTracks,
    primaryPlacement, primaryVisibleEnd, rotationMarkers, foldMarkers, outerVideo, outerVideoOffset,
    captions, offLanes, footage, edits, selectedClip,
};

std::string_view name(ModelField field);

}  // namespace nimbalo
