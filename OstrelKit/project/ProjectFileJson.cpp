// Stored form of the project file and of its clips.
#include "OstrelKit/records/LocationJson.h"
#include "OstrelKit/records/NamedEnumCodable.h"
#include "OstrelKit/project/ProjectFile.h"
#include "OstrelKit/project/StyleJson.h"
#include "OstrelKit/platform/Utf8.h"

namespace ostrel {

namespace {

constexpr char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const std::vector<uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += base64Alphabet[(n >> 18) & 63];
        out += base64Alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? base64Alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? base64Alphabet[n & 63] : '=';
    }
    return out;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Standard alphabet with padding and no line breaks; anything else fails.
std::vector<uint8_t> fromBase64(std::string_view text) {
    auto bad = []() -> std::vector<uint8_t> { json::dataCorrupted("Encountered Data is not valid Base64."); };
    if (text.size() % 4 != 0) return bad();
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        uint32_t n = 0;
        int pad = 0;
        for (size_t k = 0; k < 4; ++k) {
            char c = text[i + k];
            int v = 0;
            if (c == '=') {
                if (!last || k < 2) return bad();
                ++pad;
            } else {
                if (pad > 0 || (v = base64Value(c)) < 0) return bad();
            }
            n = (n << 6) | uint32_t(v);
        }
        out.push_back(uint8_t(n >> 16));
        if (pad < 2) out.push_back(uint8_t(n >> 8));
        if (pad < 1) out.push_back(uint8_t(n));
    }
    return out;
}

// Texts that name files keep every byte: a name that is not UTF-8 is stored
// escaped (pathText) and read back as the same bytes.
std::string readPath(const std::string& text) { return pathOfText(text).native(); }

using PathMap = std::map<std::string, std::string>;

std::optional<PathMap> readPathKeys(std::optional<PathMap> stored) {
    if (!stored) return std::nullopt;
    PathMap out;
    for (auto& [key, value] : *stored) out.emplace(readPath(key), std::move(value));
    return out;
}

json::Value pathKeyed(const PathMap& map) {
    json::Value o = json::Value::object();
    for (const auto& [key, value] : map) o[pathText(key)] = value;
    return o;
}

// A relative path is a help for finding the file again: one that is not
// UTF-8 is left out, the whole path it came from kept.
std::optional<std::string> storedRelative(const std::optional<std::string>& relative) {
    return relative && utf8::valid(*relative) ? relative : std::nullopt;
}

std::optional<std::map<std::string, std::vector<uint8_t>>> readBookmarks(const json::Value& v) {
    auto texts = json::maybe<std::map<std::string, std::string>>(v, "bookmarks");
    if (!texts) return std::nullopt;
    std::map<std::string, std::vector<uint8_t>> out;
    for (const auto& [path, text] : *texts) {
        try {
            out.emplace(readPath(path), fromBase64(text));
        } catch (json::DecodeError& e) {
            e.prefixKey(path);
            e.prefixKey("bookmarks");
            throw;
        }
    }
    return out;
}

void readTimeline(const json::Value& v, ProjectFile& p) {
    p.style = json::req<Style>(v, "style");
    p.audio = json::req<AudioSettings>(v, "audio");
    p.titles = json::req<std::vector<Title>>(v, "titles");
    p.cards = json::req<CardSettings>(v, "cards");
    p.shots = json::req<std::vector<CameraShot>>(v, "shots");
    p.crop = json::req<CropSettings>(v, "crop");
    p.censors = json::req<std::vector<Censor>>(v, "censors");
    p.touches = json::req<TouchSet>(v, "touches");
    p.edits = json::maybe<EditList>(v, "edits");
    p.trimStart = json::req<double>(v, "trimStart");
    p.trimEnd = json::req<double>(v, "trimEnd");
    p.stillDuration = json::maybe<double>(v, "stillDuration");
}

void readDevices(const json::Value& v, ProjectFile& p) {
    p.extraTracks = json::maybe<std::vector<DeviceTrack>>(v, "extraTracks");
    p.extraTrackRelatives = json::maybe<std::map<std::string, std::string>>(v, "extraTrackRelatives");
    p.primaryPlacement = json::maybe<PrimaryPlacement>(v, "primaryPlacement");
    p.primaryVisibleEnd = json::maybe<double>(v, "primaryVisibleEnd");
    p.rotationMarkers = json::maybe<std::vector<DeviceRotation>>(v, "rotationMarkers");
    p.foldMarkers = json::maybe<std::vector<DeviceFold>>(v, "foldMarkers");
    p.outerVideo = json::maybeLocation(v, "outerVideo");
    p.outerVideoOffset = json::maybe<double>(v, "outerVideoOffset");
}

void readExtras(const json::Value& v, ProjectFile& p) {
    p.captions = json::maybe<CaptionTrack>(v, "captions");
    p.notes = json::maybe<std::vector<ProjectNote>>(v, "notes");
    p.callouts = json::maybe<std::vector<Callout>>(v, "callouts");
    p.offLanes = json::maybe<std::vector<TrackLane>>(v, "offLanes");
    p.lockedLanes = json::maybe<std::vector<TrackLane>>(v, "lockedLanes");
    p.lockedDeviceTracks = json::maybe<std::vector<Uuid>>(v, "lockedDeviceTracks");
    p.environmentImage = json::maybeLocation(v, "environmentImage");
    p.scene = json::maybe<SceneChoice>(v, "scene");
    p.bookmarks = readBookmarks(v);
    p.packaged = readPathKeys(json::maybe<PathMap>(v, "packaged"));
    p.keepOutside = json::maybe<std::vector<std::string>>(v, "keepOutside");
    if (p.keepOutside)
        for (std::string& path : *p.keepOutside) path = readPath(path);
}

}  // namespace

void fromJson(const json::Value& v, ClipRef& out) {
    json::expectObject(v);
    out.path = pathOfText(json::req<std::string>(v, "path"));
    out.relative = json::maybe<std::string>(v, "relative");
    out.duration = json::req<double>(v, "duration");
    out.sourceIn = json::maybe<double>(v, "sourceIn");
}

json::Value toJson(const ClipRef& c) {
    json::Value o = json::Value::object();
    json::put(o, "path", pathText(c.path));
    json::putOpt(o, "relative", storedRelative(c.relative));
    json::put(o, "duration", c.duration);
    json::putOpt(o, "sourceIn", c.sourceIn);
    return o;
}

void fromJson(const json::Value& v, ProjectFile& out) {
    json::expectObject(v);
    ProjectFile p;
    p.version = json::req<int64_t>(v, "version");
    p.video = pathOfText(json::req<std::string>(v, "video"));
    p.videoRelative = json::maybe<std::string>(v, "videoRelative");
    p.clips = json::maybe<std::vector<ClipRef>>(v, "clips");
    p.motion = json::req<MotionPreset>(v, "motion");
    p.aspect = json::req<OutputAspect>(v, "aspect");
    p.backgroundMode = json::req<BackgroundMode>(v, "backgroundMode");
    p.color1 = json::req<Rgb>(v, "color1");
    p.color2 = json::req<Rgb>(v, "color2");
    p.backgroundImage = json::maybeLocation(v, "backgroundImage");
    p.backgroundVideo = json::maybeLocation(v, "backgroundVideo");
    readTimeline(v, p);
    readDevices(v, p);
    readExtras(v, p);
    out = std::move(p);
}

json::Value toJson(const ProjectFile& p) {
    json::Value o = json::Value::object();
    json::put(o, "version", p.version);
    json::put(o, "video", pathText(p.video));
    json::putOpt(o, "videoRelative", storedRelative(p.videoRelative));
    json::putOpt(o, "clips", p.clips);
    json::put(o, "motion", p.motion);
    json::put(o, "aspect", p.aspect);
    json::put(o, "backgroundMode", p.backgroundMode);
    json::put(o, "color1", p.color1);
    json::put(o, "color2", p.color2);
    json::putLocation(o, "backgroundImage", p.backgroundImage);
    json::putLocation(o, "backgroundVideo", p.backgroundVideo);
    json::put(o, "style", p.style);
    json::put(o, "audio", p.audio);
    json::put(o, "titles", p.titles);
    json::put(o, "cards", p.cards);
    json::put(o, "shots", p.shots);
    json::put(o, "crop", p.crop);
    json::put(o, "censors", p.censors);
    json::put(o, "touches", p.touches);
    json::putOpt(o, "edits", p.edits);
    json::put(o, "trimStart", p.trimStart);
    json::put(o, "trimEnd", p.trimEnd);
    json::putOpt(o, "stillDuration", p.stillDuration);
    json::putOpt(o, "extraTracks", p.extraTracks);
    json::putOpt(o, "extraTrackRelatives", p.extraTrackRelatives);
    json::putOpt(o, "primaryPlacement", p.primaryPlacement);
    json::putOpt(o, "primaryVisibleEnd", p.primaryVisibleEnd);
    json::putOpt(o, "rotationMarkers", p.rotationMarkers);
    json::putOpt(o, "foldMarkers", p.foldMarkers);
    json::putLocation(o, "outerVideo", p.outerVideo);
    json::putOpt(o, "outerVideoOffset", p.outerVideoOffset);
    json::putOpt(o, "captions", p.captions);
    json::putOpt(o, "notes", p.notes);
    json::putOpt(o, "callouts", p.callouts);
    json::putOpt(o, "offLanes", p.offLanes);
    json::putOpt(o, "lockedLanes", p.lockedLanes);
    json::putOpt(o, "lockedDeviceTracks", p.lockedDeviceTracks);
    json::putLocation(o, "environmentImage", p.environmentImage);
    json::putOpt(o, "scene", p.scene);
    if (p.bookmarks) {
        json::Value marks = json::Value::object();
        for (const auto& [path, bytes] : *p.bookmarks) marks[pathText(path)] = base64(bytes);
        o["bookmarks"] = std::move(marks);
    }
    if (p.packaged) o["packaged"] = pathKeyed(*p.packaged);
    if (p.keepOutside) {
        json::Value kept = json::Value::array();
        for (const std::string& path : *p.keepOutside) kept.push_back(pathText(path));
        o["keepOutside"] = std::move(kept);
    }
    return o;
}

}  // namespace ostrel
