// A saved project as a render sees it: items of switched-off lanes taken
// out, the background as a choice, and the export options of the whole.
#include <algorithm>

#include "OstrelKit/project/ProjectFile.h"

namespace ostrel {

namespace {

TrackLane laneOf(const CameraShot& shot) {
    return shot.target == ShotTarget::device ? TrackLane::device : TrackLane::camera;
}

}  // namespace

std::set<TrackLane> ProjectFile::off() const {
    if (!offLanes) return {};
    return {offLanes->begin(), offLanes->end()};
}

std::vector<Title> ProjectFile::liveTitles() const {
    return off().contains(TrackLane::titles) ? std::vector<Title>{} : titles;
}

std::vector<Callout> ProjectFile::liveCallouts() const {
    if (off().contains(TrackLane::titles)) return {};
    return callouts.value_or(std::vector<Callout>{});
}

std::vector<CameraShot> ProjectFile::liveShots() const {
    auto lanes = off();
    if (!lanes.contains(TrackLane::camera) && !lanes.contains(TrackLane::device)) return shots;
    std::vector<CameraShot> out;
    std::copy_if(shots.begin(), shots.end(), std::back_inserter(out),
                 [&](const CameraShot& s) { return !lanes.contains(laneOf(s)); });
    return out;
}

std::vector<DeviceRotation> ProjectFile::liveRotations() const {
    if (off().contains(TrackLane::rotation)) return {};
    return rotationMarkers.value_or(std::vector<DeviceRotation>{});
}

std::vector<DeviceFold> ProjectFile::liveFolds() const {
    if (off().contains(TrackLane::rotation)) return {};
    return foldMarkers.value_or(std::vector<DeviceFold>{});
}

std::optional<std::filesystem::path> ProjectFile::liveOuter() const {
    if (off().contains(TrackLane::cover)) return std::nullopt;
    return outerVideo;
}

AudioSettings ProjectFile::liveAudio() const {
    auto lanes = off();
    if (!lanes.contains(TrackLane::music) && !lanes.contains(TrackLane::voice) && !lanes.contains(TrackLane::effects))
        return audio;
    AudioSettings out = audio;
    std::erase_if(out.clips, [&](const AudioClip& c) { return lanes.contains(trackLane(c.lane)); });
    if (lanes.contains(TrackLane::music)) out.music.reset();
    return out;
}

BackgroundChoice ProjectFile::background() const {
    switch (backgroundMode) {
    case BackgroundMode::auto_: return BackgroundChoice::Auto{};
    case BackgroundMode::gradient: return BackgroundChoice::Gradient{color1, color2};
    case BackgroundMode::solid: return BackgroundChoice::Solid{color1};
    case BackgroundMode::image:
        if (backgroundImage) return BackgroundChoice::Image{*backgroundImage};
        return BackgroundChoice::Auto{};
    case BackgroundMode::video:
        if (backgroundVideo) return BackgroundChoice::Video{*backgroundVideo};
        return BackgroundChoice::Auto{};
    case BackgroundMode::blur: return BackgroundChoice::BlurredVideo{};
    case BackgroundMode::transparent: return BackgroundChoice::Transparent{};
    }
    return BackgroundChoice::Auto{};
}

double ProjectFile::content() const { return std::max(trimEnd - trimStart, 0.1); }

ExportOptions ProjectFile::renderOptions(const SceneFolder& sceneFolder) const {
    const bool titlesOff = off().contains(TrackLane::titles);
    ExportOptions o;
    o.aspect = aspect;
    o.touches = edits ? edits->remap(touches) : touches;
    o.edits = edits;
    o.audio = liveAudio();
    o.titles = titlesOff ? std::vector<Title>{} : titles;
    o.callouts = titlesOff ? std::vector<Callout>{} : callouts.value_or(std::vector<Callout>{});
    o.captions = captions.value_or(CaptionTrack());
    o.cameraShots = liveShots();
    o.crop = crop;
    o.censors = censorRegions(censors, edits);
    o.cards = cards;
    o.motion = motion;
    o.background = background();
    o.environment = environmentImage;
    if (scene)
        o.scene = SceneOptions{sceneFolder ? sceneFolder(scene->id) : std::filesystem::path(), scene->brightness,
                               scene->mainScreen};
    o.style = style;
    o.primaryPlacement = primaryPlacement.value_or(PrimaryPlacement());
    o.primaryVisibleEnd = primaryVisibleEnd;
    o.rotationMarkers = liveRotations();
    o.foldMarkers = liveFolds();
    o.outerVideo = liveOuter();
    o.outerVideoOffset = outerVideoOffset.value_or(0);
    o.extraTracks = extraTracks.value_or(std::vector<DeviceTrack>{});
    o.start = trimStart;
    o.end = trimEnd;
    if (stillDuration) o.stillDuration = *stillDuration;
    return o;
}

}  // namespace ostrel
