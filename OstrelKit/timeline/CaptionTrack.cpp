#include "OstrelKit/timeline/CaptionTrack.h"

#include <cmath>

#include "OstrelKit/records/NamedEnumCodable.h"

namespace ostrel {

std::string_view title(CaptionPosition position) {
    switch (position) {
        case CaptionPosition::bottom: return "Bottom";
        case CaptionPosition::lowerThird: return "Lower Third";
        case CaptionPosition::middle: return "Middle";
        case CaptionPosition::top: break;
    }
    return "Top";
}

float captionY(CaptionPosition position) {
    switch (position) {
        case CaptionPosition::bottom: return 0.87f;
        case CaptionPosition::lowerThird: return 0.76f;
        case CaptionPosition::middle: return 0.5f;
        case CaptionPosition::top: break;
    }
    return 0.14f;
}

namespace {
// Times stay finite: a start that is not becomes 0, an end that is not the shortest length.
double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

CaptionWord CaptionWord::make(std::string text, double start, double end) {
    const double s = finiteOr(start, 0);
    return {std::move(text), s, std::fmax(finiteOr(end, s), s + 0.04)};
}

CaptionCue CaptionCue::make(Uuid id, double start, double end, std::string text, std::vector<CaptionWord> words) {
    const double s = std::fmax(finiteOr(start, 0), 0.0);
    return {id, s, std::fmax(finiteOr(end, s), s + 0.1), std::move(text), std::move(words)};
}

double CaptionCue::duration() const { return std::fmax(end - start, 0.1); }

void CaptionCue::retime(double newStart, double newEnd) {
    // Times that are not finite are refused: the cue keeps its own.
    if (!std::isfinite(newStart) || !std::isfinite(newEnd)) return;
    if (!words.empty()) {
        const double scale = (newEnd - newStart) / std::fmax(end - start, 0.1);
        for (auto& w : words) {
            const double ws = newStart + scale * (w.start - start);
            const double we = newStart + scale * (w.end - start);
            w.start = ws;
            w.end = std::fmax(we, ws + 0.04);
        }
    }
    start = newStart;
    end = newEnd;
}

void fromJson(const json::Value& v, CaptionWord& out) {
    json::expectObject(v);
    out.text = json::req<std::string>(v, "text");
    out.start = json::req<double>(v, "start");
    out.end = json::req<double>(v, "end");
}

void fromJson(const json::Value& v, CaptionCue& out) {
    json::expectObject(v);
    out.id = json::req<Uuid>(v, "id");
    out.start = json::req<double>(v, "start");
    out.end = json::req<double>(v, "end");
    out.text = json::req<std::string>(v, "text");
    out.words = json::req<std::vector<CaptionWord>>(v, "words");
}

void fromJson(const json::Value& v, CaptionStyle& out) {
    json::expectObject(v);
    out.preset = json::req<CaptionPreset>(v, "preset");
    out.font = json::req<std::string>(v, "font");
    out.weight = json::req<TitleWeight>(v, "weight");
    out.size = json::req<float>(v, "size");
    out.position = json::req<CaptionPosition>(v, "position");
    out.textColor = json::req<Rgb>(v, "textColor");
    out.highlightColor = json::req<Rgb>(v, "highlightColor");
    out.highlightWords = json::req<bool>(v, "highlightWords");
    out.background = json::req<TitleBackground>(v, "background");
    out.backgroundColor = json::req<Rgb>(v, "backgroundColor");
    out.stroke = json::req<bool>(v, "stroke");
    out.shadow = json::req<bool>(v, "shadow");
    out.anim = json::req<TextAnim>(v, "anim");
    out.uppercase = json::req<bool>(v, "uppercase");
    out.maxWordsPerCue = json::req<int64_t>(v, "maxWordsPerCue");
}

void fromJson(const json::Value& v, CaptionTrack& out) {
    json::expectObject(v);
    out.enabled = json::req<bool>(v, "enabled");
    out.cues = json::req<std::vector<CaptionCue>>(v, "cues");
    out.style = json::req<CaptionStyle>(v, "style");
}

json::Value toJson(const CaptionWord& w) {
    json::Value o = json::Value::object();
    json::put(o, "text", w.text);
    json::put(o, "start", w.start);
    json::put(o, "end", w.end);
    return o;
}

json::Value toJson(const CaptionCue& c) {
    json::Value o = json::Value::object();
    json::put(o, "id", c.id);
    json::put(o, "start", c.start);
    json::put(o, "end", c.end);
    json::put(o, "text", c.text);
    json::put(o, "words", c.words);
    return o;
}

json::Value toJson(const CaptionStyle& s) {
    json::Value o = json::Value::object();
    json::put(o, "preset", s.preset);
    json::put(o, "font", s.font);
    json::put(o, "weight", s.weight);
    json::put(o, "size", s.size);
    json::put(o, "position", s.position);
    json::put(o, "textColor", s.textColor);
    json::put(o, "highlightColor", s.highlightColor);
    json::put(o, "highlightWords", s.highlightWords);
    json::put(o, "background", s.background);
    json::put(o, "backgroundColor", s.backgroundColor);
    json::put(o, "stroke", s.stroke);
    json::put(o, "shadow", s.shadow);
    json::put(o, "anim", s.anim);
    json::put(o, "uppercase", s.uppercase);
    json::put(o, "maxWordsPerCue", s.maxWordsPerCue);
    return o;
}

json::Value toJson(const CaptionTrack& t) {
    json::Value o = json::Value::object();
    json::put(o, "enabled", t.enabled);
    json::put(o, "cues", t.cues);
    json::put(o, "style", t.style);
    return o;
}

}  // namespace ostrel
