#pragma once
// Records with every field set away from its default (optional ones present),
// so that a write holds every key and a read of it shows any lost field.
#include "OstrelKit/project/ProjectFile.h"

namespace samples {

using namespace ostrel;

inline TouchTrack track(float t) { return TouchTrack{{{t, 0.25f, 0.5f}, {t + 0.1f, 0.3f, 0.5f}}}; }

inline TouchSet touches() {
    TouchSet s;
    s.tracks = {track(1), track(2.5f)};
    s.indicatorRadius = 0.02f;
    s.source = TouchSource::detected;
    s.pointer = PointerPath{track(0.5f), 0.03f, 1.5f};
    return s;
}

inline Title title() {
    Title t;
    t.text = "Ship it", t.font = "Inter", t.weight = TitleWeight::heavy, t.size = 0.09f;
    t.color = {0.9f, 0.8f, 0.7f}, t.background = TitleBackground::pill, t.backgroundColor = {0.1f, 0.2f, 0.3f};
    t.stroke = true, t.strokeColor = {0.4f, 0.4f, 0.4f}, t.shadow = false, t.x = 0.25f, t.y = 0.8f;
    t.depth = LayerDepth::back, t.start = 1.25, t.duration = 4, t.animIn = TextAnim::popWords;
    t.animOut = TextAnim::fadeLines, t.align = TitleAlign::left, t.italic = true, t.tracking = 0.05f;
    t.lineHeight = 1.2f, t.gradient = true, t.color2 = {1, 0, 0.5f}, t.strokeWidth = 0.2f;
    t.shadowColor = {0.2f, 0, 0}, t.shadowStrength = 1.5f, t.shadowBlur = 2, t.shadowX = 0.1f, t.shadowY = -0.1f;
    t.rotation = -12, t.image = "/media/pictures/Logo Mark.png";
    return t;
}

inline CameraShot shot() {
    CameraShot s;
    s.kind = CameraMoveKind::keyframes, s.target = ShotTarget::device, s.deviceTrack = Uuid::random();
    s.start = 2, s.duration = 4.5, s.amount = 0.7f, s.rect = {0.1f, 0.2f, 0.3f, 0.4f}, s.hold = true;
    s.blend = 0.4, s.blendOut = 0;
    CameraKeyframe k;
    k.at = 0.5, k.yaw = 18, k.pitch = -3, k.roll = 2, k.zoom = 1.3f, k.panX = 0.1f, k.panY = 0.2f, k.lens = 35;
    k.focus = 0.4f, k.blur = 0.1f, k.easing = CameraEasing::easeInOut, k.curve = {0.1f, 0.2f, 0.3f, 1};
    k.keyed = 0x0F;
    s.keys = {k};
    return s;
}

inline Callout callout() {
    Callout c;
    c.text = "Settings", c.rect = {0.25, 0.5, 0.125, 0.0625}, c.start = 3, c.duration = 1.5;
    c.style = CalloutStyle::spotlight, c.side = CalloutSide::above, c.color = {1, 0.5f, 0};
    return c;
}

inline CardSettings cards() {
    CardSettings c;
    c.intro = true, c.outro = true, c.name = "Lumen", c.tagline = "Light notes", c.outroName = "Get Lumen";
    c.outroTagline = "Download", c.logo = "/media/logo.png", c.duration = 3, c.outroDuration = 4;
    c.colors = CardColors{{0.1f, 0.2f, 0.3f}, {0.01f, 0.02f, 0.03f}}, c.layout = CardLayout::logoLeft;
    c.textAnim = TextAnim::slide, c.logoAnim = TextAnim::zoom, c.introStyle = CardStyle::features;
    c.outroStyle = CardStyle::endCard, c.background = CardBackground::product, c.features = {"Fast", "Small"};
    c.statValue = "2,500+", c.statLabel = "users", c.url = "lumen.app", c.outroLine = "Try it";
    c.font = "Lato", c.textScale = 1.2f;
    return c;
}

inline CaptionTrack captions() {
    CaptionTrack t;
    t.enabled = false;
    t.cues = {CaptionCue{Uuid::random(), 1, 2.5, "Hello there", {{"Hello", 1, 1.5}, {"there", 1.5, 2.5}}}};
    t.style.preset = CaptionPreset::boldPop, t.style.font = "Inter", t.style.weight = TitleWeight::bold;
    t.style.size = 0.05f, t.style.position = CaptionPosition::top, t.style.textColor = {0.9f, 0.9f, 0.9f};
    t.style.highlightColor = {1, 0, 0}, t.style.highlightWords = false, t.style.background = TitleBackground::box;
    t.style.backgroundColor = {0, 0, 1}, t.style.stroke = true, t.style.shadow = true, t.style.anim = TextAnim::pop;
    t.style.uppercase = true, t.style.maxWordsPerCue = 7;
    return t;
}

inline AudioSettings audio() {
    AudioSettings a;
    a.recordingVolume = 0.5f, a.musicVolume = 0.6f, a.musicFadeIn = 1, a.musicFadeOut = 2, a.musicOffset = 3;
    a.duck = false;
    AudioClip c;
    c.url = "/media/sounds/Whoosh 1.wav", c.lane = AudioLane::effects, c.start = 2, c.sourceIn = 0.5;
    c.duration = 1.5, c.volume = 1.2f, c.fadeIn = 0.1, c.fadeOut = 0.2, c.loop = true, c.duck = true;
    c.speed = 2;
    a.clips = {c};
    return a;
}

inline Censor censor() {
    Censor c;
    c.rect = {0.1f, 0.2f, 0.3f, 0.1f}, c.start = 1, c.end = 4, c.label = "Email", c.wholeVideo = true;
    return c;
}

inline EditList edits() {
    EditList e;
    e.segments = {EditSegment::make(0, 2), EditSegment::make(3, 5, 2)};
    e.segments[1].transition = TransitionKind::flip;
    e.segments[1].transitionDuration = 0.5;
    e.exit = TransitionKind::drop;
    return e;
}

inline DeviceTrack deviceTrack() {
    DeviceTrack t;
    t.name = "Second", t.url = "/media/second take.mov", t.start = 1, t.duration = 5, t.sourceIn = 0.5;
    t.posX = -0.3f, t.posY = 0.1f, t.posZ = 0.2f, t.scale = 0.8f, t.yawDeg = 20, t.pitchDeg = 5, t.rollDeg = -5;
    t.deviceModel = "frame:pixel", t.deviceColor = DeviceColor::jade, t.deviceSize = DeviceSize::pixelXl;
    t.deviceLogo = true, t.flat = true, t.screenOnly = false, t.screenCorner = 0.04f, t.clay = true;
    t.clayColor = {0.5f, 0.5f, 0.5f}, t.linked = false, t.motion = MotionPreset::frontOn, t.motionSpeed = 2;
    t.motionBounce = 0.1f, t.enter = TransitionKind::slide, t.leave = TransitionKind::push;
    t.crop = {0.1f, 0.05f, 0, 0.02f}, t.rotationMarkers = {DeviceRotation{Uuid::random(), 2, -90, 0.5, true}};
    t.censors = {censor()}, t.touches = touches(), t.hidden = true, t.label = "Phone B", t.edits = edits();
    t.lane = Uuid::random(), t.face = FaceCam{FaceCam::Corner::topLeft, 0.2f, true, {1, 0, 0}};
    return t;
}

inline ProjectFile project() {
    ProjectFile p;
    p.video = "/media/main take.mov";
    p.videoRelative = "../media/main take.mov";
    p.clips = {ClipRef{"/media/main take.mov", "../media/main take.mov", 4.5, std::nullopt},
               ClipRef{"/media/second.mov", std::nullopt, 2, 0.5}};
    p.motion = MotionPreset::frontOn;
    p.aspect = OutputAspect::appStore886;
    p.backgroundMode = BackgroundMode::video;
    p.color1 = {0.1f, 0.2f, 0.3f};
    p.color2 = {0.3f, 0.2f, 0.1f};
    p.backgroundImage = "/media/back.jpg";
    p.backgroundVideo = "/media/back loop.mp4";
    p.style.deviceSize = DeviceSize::duo;
    p.style.bgMotion = BackgroundMotion::rays;
    p.audio = audio();
    p.titles = {title(), Title()};
    p.cards = cards();
    p.shots = {shot()};
    p.crop = {0.06f, 0.03f, 0, 0};
    p.censors = {censor()};
    p.touches = touches();
    p.edits = edits();
    p.trimStart = 0.5;
    p.trimEnd = 6.25;
    p.stillDuration = 4;
    p.extraTracks = {deviceTrack()};
    p.extraTrackRelatives = {{p.extraTracks->front().id.string(), "media/second take.mov"}};
    p.primaryPlacement = PrimaryPlacement{0.1f, 0.2f, 0.3f, 0.9f};
    p.primaryVisibleEnd = 5;
    p.rotationMarkers = {DeviceRotation{Uuid::random(), 1, 90, 0.65, false}};
    p.foldMarkers = {DeviceFold{Uuid::random(), 2, Foldcast::openPortrait, 180, 0.75, true}};
    p.outerVideo = "/media/cover.mov";
    p.outerVideoOffset = 0.25;
    p.captions = captions();
    p.notes = {ProjectNote{"Shorter intro", 1.5, 2, "the intro card", "Done.", false}};
    p.callouts = {callout()};
    p.offLanes = {TrackLane::captions, TrackLane::cover};
    p.lockedLanes = {TrackLane::titles};
    p.lockedDeviceTracks = {p.extraTracks->front().id};
    p.environmentImage = "/media/studio.hdr";
    p.scene = SceneChoice{"loft/v_top_view", 0.8f, "left"};
    p.bookmarks = std::map<std::string, std::vector<uint8_t>>{{"/media/main take.mov", {0, 1, 2, 250, 255}},
                                                              {"/media/back.jpg", {7}}};
    p.packaged = std::map<std::string, std::string>{{"/media/back.jpg", "Media/back.jpg"}};
    p.keepOutside = std::vector<std::string>{"/media/cover.mov"};
    return p;
}

}  // namespace samples
