#include "OstrelKit/timeline/Censor.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

std::array<float, 4> CropSettings::rect() const {
    // fmax: a NaN inset keeps the smallest side rather than a NaN one.
    const float w = std::fmax(1 - left - right, 0.05f);
    const float h = std::fmax(1 - top - bottom, 0.05f);
    return {std::fmin(left, 1 - w), std::fmin(top, 1 - h), w, h};
}

std::optional<CensorRegion> Censor::region() const {
    if (rect.size() < 4) return std::nullopt;
    if (wholeVideo) return CensorRegion{rect[0], rect[1], rect[2], rect[3], -1e9, 1e9};
    return CensorRegion{rect[0], rect[1], rect[2], rect[3], start, end};
}

void fromJson(const json::Value& v, CropSettings& out) {
    json::expectObject(v);
    out.top = json::req<float>(v, "top");
    out.bottom = json::req<float>(v, "bottom");
    out.left = json::req<float>(v, "left");
    out.right = json::req<float>(v, "right");
}

void fromJson(const json::Value& v, Censor& out) {
    json::expectObject(v);
    out.id = json::req<Uuid>(v, "id");
    out.rect = json::req<std::vector<float>>(v, "rect");
    out.start = json::req<double>(v, "start");
    out.end = json::req<double>(v, "end");
    out.label = json::req<std::string>(v, "label");
    out.wholeVideo = json::req<bool>(v, "wholeVideo");
}

json::Value toJson(const CropSettings& c) {
    json::Value o = json::Value::object();
    json::put(o, "top", c.top);
    json::put(o, "bottom", c.bottom);
    json::put(o, "left", c.left);
    json::put(o, "right", c.right);
    return o;
}

json::Value toJson(const Censor& c) {
    json::Value o = json::Value::object();
    json::put(o, "id", c.id);
    json::put(o, "rect", c.rect);
    json::put(o, "start", c.start);
    json::put(o, "end", c.end);
    json::put(o, "label", c.label);
    json::put(o, "wholeVideo", c.wholeVideo);
    return o;
}

std::vector<std::pair<double, double>> editedSpans(const EditList& edits, double a, double b) {
    std::vector<std::pair<double, double>> spans;
    auto starts = edits.starts();
    for (size_t i = 0; i < edits.segments.size(); ++i) {
        const auto& s = edits.segments[i];
        if (s.freeze) {
            if (a <= s.sourceStart && s.sourceStart < b) spans.emplace_back(starts[i], starts[i] + s.hold);
            continue;
        }
        double lo = std::max(a, s.sourceStart), hi = std::min(b, s.sourceEnd);
        if (lo < hi)
            spans.emplace_back(starts[i] + (lo - s.sourceStart) / s.speed, starts[i] + (hi - s.sourceStart) / s.speed);
    }
    return spans;
}

std::vector<CensorRegion> censorRegions(const std::vector<Censor>& censors, const std::optional<EditList>& edits) {
    std::vector<CensorRegion> regions;
    for (const auto& c : censors) {
        if (c.rect.size() < 4) continue;
        auto region = [&](double start, double end) {
            regions.push_back({c.rect[0], c.rect[1], c.rect[2], c.rect[3], start, end});
        };
        if (c.wholeVideo)
            region(-1e9, 1e9);
        else if (!edits)
            region(c.start, c.end);
        else
            for (auto [start, end] : editedSpans(*edits, c.start, c.end)) region(start, end);
    }
    return regions;
}

}  // namespace ostrel
