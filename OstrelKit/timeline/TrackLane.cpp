#include "OstrelKit/timeline/TrackLane.h"

namespace ostrel {

std::string_view title(TrackLane lane) {
    switch (lane) {
    case TrackLane::titles: return "Titles";
    case TrackLane::captions: return "Captions";
    case TrackLane::camera: return "Camera";
    case TrackLane::device: return "Device";
    case TrackLane::rotation: return "Rotation";
    case TrackLane::blur: return "Blur";
    case TrackLane::video: return "Video";
    case TrackLane::taps: return "Taps";
    case TrackLane::music: return "Music";
    case TrackLane::voice: return "Voice";
    case TrackLane::effects: return "Sound Effects";
    case TrackLane::cover: return "Cover";
    }
    return {};
}

bool canSwitchOff(TrackLane lane) { return lane != TrackLane::blur && lane != TrackLane::video; }

TrackLane trackLane(AudioLane lane) {
    switch (lane) {
    case AudioLane::music: return TrackLane::music;
    case AudioLane::voice: return TrackLane::voice;
    case AudioLane::effects: return TrackLane::effects;
    }
    return TrackLane::music;
}

std::string_view title(BackgroundMode mode) {
    switch (mode) {
    case BackgroundMode::auto_: return "Automatic";
    case BackgroundMode::gradient: return "Gradient";
    case BackgroundMode::solid: return "Solid Colour";
    case BackgroundMode::image: return "Image";
    case BackgroundMode::video: return "Video";
    case BackgroundMode::blur: return "Blurred Video";
    case BackgroundMode::transparent: return "Transparent";
    }
    return {};
}

}  // namespace ostrel
