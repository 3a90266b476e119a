#include "trevanta_mcp/project/Describe.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "OstrelKit/records/NamedEnumCodable.h"
#include "OstrelKit/records/OutputChoices.h"

namespace mcp {
namespace {

constexpr const char* kDescribeNote =
    "Times are seconds of the video from its in point (the intro card not counted). Positions and sizes are "
    "fractions of the frame (x, y from its top left; a title's size of its shorter side).";
constexpr const char* kPointerNote =
    "Trevanta draws this Mac recording's pointer along the path it took (smoothed, fading when still); set_style "
    "pointer_scale sizes or hides it.";
constexpr const char* kMusicNote =
    "bar_energy: a digit a bar, in the order of bars (0 quiet, 9 the loudest). drops: bar lines where the music "
    "hits after something quieter. quiet: [start, end] of an intro, a breakdown or a fade.";

// Taps listed at most; an agent plans from the first ones.
constexpr size_t kMaxTaps = 60;
// Speeds this close to 1 play as normal and are not written.
constexpr double kSpeedTolerance = 0.0001;

template <class E>
std::string storedName(E value, std::string_view otherwise) {
    for (const auto& entry : ostrel::names<E>())
        if (entry.value == value) return std::string(entry.name);
    return std::string(otherwise);
}

std::string_view laneCase(ostrel::AudioLane lane) {
    switch (lane) {
    case ostrel::AudioLane::music: return "music";
    case ostrel::AudioLane::voice: return "voice";
    case ostrel::AudioLane::effects: return "effects";
    }
    return "music";
}

std::string motionName(ostrel::MotionPreset preset) {
    for (const auto& row : ostrel::motionPresets())
        if (row.preset == preset) return row.name;
    return std::string(ostrel::caseName(preset));
}

bool numbers(const Value& list) {
    return list.is_array() && std::all_of(list.begin(), list.end(), [](const Value& v) { return v.is_number(); });
}

Value roundedAll(const Value& list) {
    Value out = Value::array();
    for (const auto& v : list) out.push_back(secs(v.get<double>()));
    return out;
}

Value device(const ostrel::ProjectFile& file) {
    const auto& style = file.style;
    Value out{{"size", ostrel::caseName(style.deviceSize)},
              {"scale", secs(style.deviceScale)},
              {"screen_only", style.screenOnly},
              {"flat", style.flat}};
    if (style.deviceSize == ostrel::DeviceSize::laptop && !style.flat && !style.screenOnly)
        out["lid_opens"] = style.lidIntro;
    if (style.deviceSize == ostrel::DeviceSize::duo) {
        out["foldcast"] = storedName(style.foldcast, "open");
        out["duo_fold_deg"] = secs(style.duoFoldDeg);
        if (file.outerVideo) out["outer_video"] = file.outerVideo->string();
    }
    return out;
}

Value folds(const ostrel::ProjectFile& file) {
    auto markers = file.liveFolds();
    std::stable_sort(markers.begin(), markers.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    Value out = Value::array();
    for (const auto& fold : markers)
        out.push_back(Value{{"id", fold.id.string()},
                            {"time", secs(fold.at - file.trimStart)},
                            {"ruvi", storedName(fold.ruvi, "open")},
                            {"fold_deg", secs(fold.foldDeg)},
                            {"seconds", secs(fold.duration)}});
    return out;
}

Value video(const ostrel::ProjectFile& file, double length) {
    const auto& cards = file.cards;
    const double intro = cards.shows(ostrel::CardKind::intro) ? cards.duration : 0;
    const double outro = cards.shows(ostrel::CardKind::outro) ? cards.outroDuration : 0;
    return Value{{"length", secs(length)},
                 {"in_point", secs(file.trimStart)},
                 {"out_point", secs(file.trimEnd)},
                 {"intro_card", cards.intro},
                 {"outro_card", cards.outro},
                 {"total_with_cards", secs(ostrel::CardTiming(length, intro, outro).total())}};
}

Value clips(const ostrel::EditList& edits, double t0, double length) {
    const auto starts = edits.starts();
    Value out = Value::array();
    for (size_t i = 0; i < std::min(starts.size(), edits.segments.size()); ++i) {
        const auto& segment = edits.segments[i];
        const double d = segment.freeze ? segment.hold : (segment.sourceEnd - segment.sourceStart) / segment.speed;
        const double s = starts[i] - t0;
        if (!(s + d > 0 && s < length)) continue;
        Value clip{{"id", segment.id.string()},
                   {"start", secs(s)},
                   {"end", secs(s + d)},
                   {"source_start", secs(segment.sourceStart)},
                   {"source_end", secs(segment.sourceEnd)}};
        if (std::fabs(segment.speed - 1) > kSpeedTolerance) clip["speed"] = secs(segment.speed);
        if (segment.freeze) clip["freeze"] = secs(segment.hold);
        out.push_back(std::move(clip));
    }
    return out;
}

Value titles(const std::vector<ostrel::Title>& all) {
    Value out = Value::array();
    for (const auto& title : all) {
        Value entry{{"id", title.id.string()},
                    {"start", secs(title.start)},
                    {"end", secs(title.start + title.duration)},
                    {"x", secs(title.x)},
                    {"y", secs(title.y)},
                    {"size", secs(title.size)},
                    {"layer", ostrel::caseName(title.depth)},
                    {"animation_in", ostrel::caseName(title.animIn)},
                    {"animation_out", ostrel::caseName(title.animOut)}};
        if (title.isPicture())
            entry["picture"] = title.image->filename().string();
        else
            entry["text"] = title.text;
        if (title.background != ostrel::TitleBackground::none) entry["backing"] = ostrel::rawValue(title.background);
        out.push_back(std::move(entry));
    }
    return out;
}

Value cameraMoves(const std::vector<ostrel::CameraShot>& shots) {
    Value out = Value::array();
    for (const auto& shot : shots) {
        Value entry{{"id", shot.id.string()},
                    {"kind", ostrel::caseName(shot.kind)},
                    {"on", shot.isDevice() ? "device" : "camera"},
                    {"start", secs(shot.start)},
                    {"end", secs(shot.start + shot.duration)},
                    {"amount", secs(shot.amount)}};
        if (shot.kind == ostrel::CameraMoveKind::zoomToArea) {
            Value area = Value::array();
            for (float v : shot.rect) area.push_back(secs(v));
            entry["area"] = std::move(area);
        }
        out.push_back(std::move(entry));
    }
    return out;
}

Value captions(const ostrel::ProjectFile& file) {
    const ostrel::CaptionTrack track = file.captions.value_or(ostrel::CaptionTrack{});
    return Value{{"on", track.enabled && !track.cues.empty()}, {"cues", track.cues.size()}};
}

Value audio(const ostrel::AudioSettings& settings) {
    Value out = Value::array();
    if (settings.music)
        out.push_back(Value{{"lane", "music"}, {"file", settings.music->filename().string()}, {"start", 0}});
    for (const auto& clip : settings.clips) {
        Value entry{{"id", clip.id.string()},
                    {"lane", laneCase(clip.lane)},
                    {"file", clip.url.filename().string()},
                    {"start", secs(clip.start)}};
        if (clip.duration) entry["length"] = secs(*clip.duration);
        if (clip.loop) entry["loop"] = true;
        out.push_back(std::move(entry));
    }
    return out;
}

Value taps(const ostrel::TouchSet& touches, double t0, double length) {
    Value out = Value::array();
    for (const auto& track : touches.tracks) {
        if (out.size() == kMaxTaps) break;
        const double at = ostrel::beginTime(track) - t0;
        if (at >= 0 && at <= length) out.push_back(secs(at));
    }
    return out;
}

Value tapped(const std::vector<Value>& entries) {
    Value out = Value::array();
    for (const auto& entry : entries) {
        const auto time = entry.find("time");
        Value item{{"time", time != entry.end() && time->is_number() ? secs(time->get<double>()) : secs(0)}};
        if (auto text = entry.find("text"); text != entry.end()) item["text"] = *text;
        if (auto area = entry.find("area"); area != entry.end() && numbers(*area)) item["area"] = roundedAll(*area);
        out.push_back(std::move(item));
    }
    return out;
}

Value music(const Value& analysis) {
    Value out{{"note", kMusicNote}};
    for (const char* key : {"bpm", "bar_energy"})
        if (auto v = analysis.find(key); v != analysis.end()) out[key] = *v;
    for (const char* key : {"bars", "drops"})
        if (auto v = analysis.find(key); v != analysis.end() && numbers(*v)) out[key] = roundedAll(*v);
    if (auto quiet = analysis.find("quiet"); quiet != analysis.end() && quiet->is_array() &&
                                             std::all_of(quiet->begin(), quiet->end(), numbers)) {
        Value spans = Value::array();
        for (const auto& span : *quiet) spans.push_back(roundedAll(span));
        out["quiet"] = std::move(spans);
    }
    return out;
}

}  // namespace

Value describeProject(const OpenedProject& opened) {
    const auto& file = opened.file;
    const double t0 = file.trimStart;
    const double length = std::max(file.trimEnd - t0, 0.1);

    Value answer = opened.identity();
    answer["name"] = opened.name;
    answer["aspect"] = ostrel::rawValue(file.aspect);
    answer["motion"] = motionName(file.motion);
    answer["background"] = ostrel::rawValue(file.backgroundMode);
    if (file.style.stage != ostrel::Stage::none)
        answer["stage"] = storedName(file.style.stage, ostrel::caseName(file.style.stage));
    if (file.scene && !file.scene->id.empty())
        answer["scene"] = Value{{"id", file.scene->id},
                                {"brightness", secs(file.scene->brightness)},
                                {"screen", file.scene->mainScreen.value_or("auto")}};
    answer["device"] = device(file);
    if (file.style.deviceSize == ostrel::DeviceSize::duo)
        if (Value list = folds(file); !list.empty()) answer["folds"] = std::move(list);
    answer["video"] = video(file, length);
    if (file.edits) {
        answer["clips"] = clips(*file.edits, t0, length);
        if (file.edits->exit) answer["exit"] = ostrel::caseName(*file.edits->exit);
    }
    answer["titles"] = titles(file.titles);
    answer["camera_moves"] = cameraMoves(file.shots);
    answer["captions"] = captions(file);
    answer["audio"] = audio(file.audio);
    const ostrel::TouchSet touches = file.edits ? file.edits->remap(file.touches) : file.touches;
    answer["taps"] = taps(touches, t0, length);
    if (touches.pointer) answer["pointer"] = Value{{"scale", touches.pointer->scale}, {"note", kPointerNote}};
    if (!opened.tapped.empty()) answer["tapped"] = tapped(opened.tapped);
    if (opened.music) answer["music"] = music(*opened.music);
    if (const auto off = file.off(); !off.empty()) {
        std::vector<std::string> names;
        for (auto lane : off) names.emplace_back(ostrel::rawValue(lane));
        std::sort(names.begin(), names.end());
        answer["rows_off"] = names;
    }
    answer["note"] = kDescribeNote;
    return answer;
}

std::string part(double t, const ostrel::CardTiming& timing) {
    const double intro = timing.intro;
    const double lead = intro > 0 && intro - 0.5 >= 0 ? intro - 0.5 : 0;
    const double u = t + lead;
    if (lead > 0 && u < lead) return "intro card";
    if (timing.outro > 0 && u >= timing.outroStart()) return "outro card";
    return "video";
}

Value showing(const ostrel::ProjectFile& file, double t) {
    Value out = Value::object();
    Value onScreen = Value::array();
    for (const auto& title : file.liveTitles())
        if (title.start <= t && t < title.start + title.duration)
            onScreen.push_back(Value{{"id", title.id.string()},
                                     {"text", title.isPicture() ? std::string("(picture)") : title.text},
                                     {"x", secs(title.x)},
                                     {"y", secs(title.y)},
                                     {"start", secs(title.start)},
                                     {"end", secs(title.start + title.duration)}});
    if (!onScreen.empty()) out["titles"] = std::move(onScreen);
    if (file.captions && file.captions->enabled && !file.captions->cues.empty()) {
        const double time = t + file.trimStart;
        for (const auto& cue : file.captions->cues)
            if (cue.start <= time && time < cue.end) out["caption"] = cue.text;
    }
    return out;
}

Value corners(const std::vector<ostrel::Point>& points) {
    Value out = Value::array();
    for (const auto& point : points) out.push_back(Value::array({secs(point.x), secs(point.y)}));
    return out;
}

}  // namespace mcp
