#pragma once
// The lanes of the timeline, which a project can switch off or lock, and the
// kinds of background a project uses. Both are stored by their raw names.
#include <cstdint>
#include <string_view>

#include "OstrelKit/timeline/AudioSettings.h"
#include "OstrelKit/records/RawEnum.h"

namespace ostrel {

enum class TrackLane : uint8_t {
    titles, captions, camera, device, rotation, blur, video, taps, music, voice, effects, cover,
};

std::string_view title(TrackLane lane);
// False for blur and video only: those lanes always take part in the video.
bool canSwitchOff(TrackLane lane);
// The lane of the same name as an audio clip's lane.
TrackLane trackLane(AudioLane lane);

enum class BackgroundMode : uint8_t { auto_, gradient, solid, image, video, blur, transparent };

std::string_view title(BackgroundMode mode);

}  // namespace ostrel

OSTREL_RAW_ENUM(TrackLane, {"titles", titles}, {"captions", captions}, {"camera", camera},
                {"device", device}, {"rotation", rotation}, {"blur", blur}, {"video", video},
                {"taps", taps}, {"music", music}, {"voice", voice}, {"effects", effects},
                {"cover", cover});

OSTREL_RAW_ENUM(BackgroundMode, {"auto", auto_}, {"gradient", gradient}, {"solid", solid},
                {"image", image}, {"video", video}, {"blur", blur}, {"transparent", transparent});

namespace ostrel {
// A mode's id is its raw name.
inline std::string_view id(BackgroundMode mode) { return rawValue(mode); }
}  // namespace ostrel
