#include "OstrelKit/timeline/TouchImport.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <optional>
#include <vector>

#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/platform/TextUnits.h"

namespace ostrel {

std::string TouchError::description() const {
    return kind == TouchErrorKind::badLog ? "tap log: " + message : message;
}

namespace TouchImport {

namespace {

enum class Phase : uint8_t { none, begin, move, end };

struct Event {
    double t = 0;
    double x = 0;
    double y = 0;
    Phase phase = Phase::none;
};

TouchError badLog(std::string message) {
    return {TouchErrorKind::badLog, std::move(message)};
}

Phase phaseOf(const json::Value& entry) {
    const auto it = entry.find("phase");
    if (it == entry.end() || !it->is_string()) return Phase::none;
    const std::string p = TextUnits::lowercased(it->get_ref<const std::string&>());
    if (p == "began" || p == "down" || p == "start") return Phase::begin;
    if (p == "moved" || p == "move") return Phase::move;
    if (p == "ended" || p == "up" || p == "end" || p == "cancelled") return Phase::end;
    return Phase::none;
}

// A number that fits the stored 32-bit points; booleans are not numbers.
std::optional<double> coordinate(const json::Value& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return std::nullopt;
    return v;
}

TouchPoint point(double t, double x, double y) {
    return {static_cast<float>(t), static_cast<float>(x), static_cast<float>(y)};
}

// The second point of a tap: 0.1 s after the stored 32-bit time.
TouchPoint tapEnd(const TouchPoint& p) {
    return {static_cast<float>(static_cast<double>(p.t) + 0.1), p.x, p.y};
}

std::vector<TouchTrack> tracks(const std::vector<Event>& events) {
    std::vector<TouchTrack> result;
    TouchTrack open;
    for (const Event& e : events) {
        const TouchPoint p = point(e.t, e.x, e.y);
        switch (e.phase) {
        case Phase::begin:
            if (!open.points.empty()) result.push_back(std::move(open));
            open = TouchTrack{{p}};
            break;
        case Phase::move:
            open.points.push_back(p);  // also starts a track when none is open
            break;
        case Phase::end:
            open.points.push_back(p);
            result.push_back(std::move(open));
            open = TouchTrack{};
            break;
        case Phase::none:
            result.push_back(TouchTrack{{p, tapEnd(p)}});
            break;
        }
    }
    if (!open.points.empty()) result.push_back(std::move(open));
    for (TouchTrack& track : result)
        if (track.points.size() == 1) track.points.push_back(tapEnd(track.points[0]));
    return result;
}

}  // namespace

Result<TouchSet, TouchError> read(std::string_view text, Size videoSize) {
    auto parsed = json::parse(text);
    if (!parsed) return fail(TouchError{TouchErrorKind::json, parsed.error().description()});
    const json::Value& log = *parsed;
    if (!log.is_array() || !std::all_of(log.begin(), log.end(), [](const json::Value& e) { return e.is_object(); }))
        return fail(badLog("expected an array of {t, x, y, phase} objects"));

    std::vector<Event> events;
    events.reserve(log.size());
    for (size_t i = 0; i < log.size(); ++i) {
        const auto t = coordinate(log[i], "t");
        const auto x = coordinate(log[i], "x");
        const auto y = coordinate(log[i], "y");
        if (!t || !x || !y) return fail(badLog("entry " + std::to_string(i + 1) + " needs numeric t, x and y"));
        events.push_back({*t, *x, *y, phaseOf(log[i])});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.t < b.t; });

    const bool pixels = std::any_of(events.begin(), events.end(), [](const Event& e) { return e.x > 1 || e.y > 1; });
    if (pixels) {
        // Without a frame size, pixel positions would land far off the screen.
        if (!(videoSize.width >= 1 && videoSize.height >= 1) || !std::isfinite(videoSize.width) ||
            !std::isfinite(videoSize.height))
            return fail(badLog("positions are in pixels but the recording's frame size is not known"));
        for (Event& e : events) {
            e.x /= videoSize.width;
            e.y /= videoSize.height;
        }
    }

    TouchSet set;
    set.tracks = tracks(events);
    set.source = TouchSource::imported;
    return set;
}

Result<TouchSet, TouchError> load(const std::filesystem::path& file, Size videoSize) {
    auto bytes = SafeFs::readAll(file, maxFileBytes);
    if (!bytes) {
        if (bytes.error().code == EFBIG)
            return fail(badLog("the file is larger than " + std::to_string(maxFileBytes >> 20) + " MB"));
        return fail(TouchError{TouchErrorKind::file, bytes.error().description});
    }
    return read(*bytes, videoSize);
}

}  // namespace TouchImport

}  // namespace ostrel
