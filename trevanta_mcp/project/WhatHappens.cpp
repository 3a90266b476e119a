#include "trevanta_mcp/project/WhatHappens.h"

#include <cmath>

#include "trevanta_mcp/project/OpenedProject.h"

namespace mcp {
namespace {

constexpr const char* kWhatHappensNote =
    "Seconds of the recording (edit_timeline keep takes them). moments are best first: build the hero shots on "
    "them, framing each one's area (edit_camera). Words are what the app's screens say: material for a headline "
    "about what the user gets, not one to paste. still stretches are where a cut goes.";

Value thousandths(double x) {
    const double rounded = std::round(x * 1000) / 1000;
    return secs(rounded);
}

Value span(double start, double end) { return Value{{"start", secs(start)}, {"end", secs(end)}}; }

}  // namespace

std::optional<Value> areaList(const std::optional<ostrel::Rect>& rect) {
    if (!rect) return std::nullopt;
    double x = rect->x, y = rect->y, w = rect->width, h = rect->height;
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    return Value::array({thousandths(x), thousandths(y), thousandths(w), thousandths(h)});
}

Value whatHappens(const ostrel::RecordingMap& map) {
    Value screens = Value::array();
    for (const auto& screen : map.screens) {
        Value entry = span(screen.start, screen.end);
        entry["words"] = screen.words;
        if (screen.title) entry["title"] = *screen.title;
        screens.push_back(std::move(entry));
    }
    Value taps = Value::array();
    for (const auto& tap : map.taps) {
        Value entry{{"time", secs(tap.start)},
                    {"end", secs(tap.end)},
                    {"kind", tap.isDrag ? "swipe" : "tap"},
                    {"x", secs(tap.x)},
                    {"y", secs(tap.y)}};
        if (tap.control) entry["control"] = *tap.control;
        if (auto area = areaList(tap.area)) entry["area"] = *area;
        if (tap.opens) entry["opens"] = *tap.opens;
        taps.push_back(std::move(entry));
    }
    Value scrolls = Value::array();
    for (const auto& scroll : map.scrolls) {
        Value entry = span(scroll.start, scroll.end);
        if (scroll.reaches) entry["reaches"] = *scroll.reaches;
        scrolls.push_back(std::move(entry));
    }
    Value still = Value::array();
    for (const auto& stretch : map.still) still.push_back(span(stretch.start, stretch.end));
    Value moments = Value::array();
    for (const auto& moment : map.moments) {
        Value entry{{"time", secs(moment.time)}, {"why", moment.why}};
        if (auto area = areaList(moment.area)) entry["area"] = *area;
        moments.push_back(std::move(entry));
    }
    return Value{{"length", secs(map.duration)}, {"screens", std::move(screens)}, {"taps", std::move(taps)},
                 {"scrolls", std::move(scrolls)}, {"still", std::move(still)},  {"moments", std::move(moments)},
                 {"note", kWhatHappensNote}};
}

Value mapTaps(const std::vector<ostrel::RecordingMap::Tap>& taps) {
    Value out = Value::array();
    for (const auto& tap : taps) {
        Value entry{{"begin", secs(tap.start)},
                    {"end", secs(tap.end)},
                    {"isDrag", tap.isDrag},
                    {"x", secs(tap.x)},
                    {"y", secs(tap.y)}};
        if (tap.control) entry["control"] = *tap.control;
        out.push_back(std::move(entry));
    }
    return out;
}

Value touchTaps(const std::vector<ostrel::TouchTrack>& tracks) {
    Value out = Value::array();
    for (const auto& track : tracks) {
        const bool any = !track.points.empty();
        out.push_back(Value{{"begin", ostrel::beginTime(track)},
                            {"end", ostrel::endTime(track)},
                            {"isDrag", ostrel::isDrag(track)},
                            {"x", any ? track.points.front().x : 0.5f},
                            {"y", any ? track.points.front().y : 0.5f}});
    }
    return out;
}

Value privateRegions(const std::vector<ostrel::Censor>& regions) {
    Value out = Value::array();
    for (const auto& region : regions)
        out.push_back(Value{{"label", region.label}, {"start", region.start}, {"end", region.end}, {"rect", region.rect}});
    return out;
}

Value pauses(const std::vector<ostrel::Pause>& found) {
    Value out = Value::array();
    for (const auto& pause : found)
        out.push_back(Value{{"start", pause.start}, {"end", pause.end}, {"duration", pause.duration()}});
    return out;
}

}  // namespace mcp
