#include "OstrelKit/timeline/Callout.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/project/NamedEnumCodable.h"

namespace ostrel {

namespace {

// The part of [lo, lo + size] inside [0, 1]; an uncut side keeps its exact size.
std::optional<std::pair<double, double>> inUnit(double lo, double size) {
    double a = std::max(lo, 0.0), b = std::min(lo + size, 1.0);
    if (b < a) return std::nullopt;
    if (a == lo && b == lo + size) return std::pair{lo, size};
    return std::pair{a, b - a};
}

// The part of `r` inside the unit square; none when they do not meet.
std::optional<Rect> inUnitSquare(const Rect& r) {
    auto x = inUnit(r.x, r.width), y = inUnit(r.y, r.height);
    if (!x || !y) return std::nullopt;
    return Rect{x->first, y->first, x->second, y->second};
}

double unitCoordinate(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.5; }

// Stored as [[x, y], [width, height]].
Rect readRect(const json::Value& v) {
    auto pair = [](const json::Value& p) {
        auto numbers = json::as<std::vector<double>>(p);
        if (numbers.size() < 2) json::dataCorrupted("Expected two numbers but found " + std::to_string(numbers.size()) + ".");
        return std::pair{numbers[0], numbers[1]};
    };
    if (!v.is_array()) json::typeMismatch("Array", v);
    if (v.size() < 2) json::dataCorrupted("Expected an origin and a size but found " + std::to_string(v.size()) + " values.");
    auto [x, y] = pair(v[0]);
    auto [w, h] = pair(v[1]);
    return {x, y, w, h};
}

}  // namespace

void Callout::clamp() {
    const Rect stored = rect;
    Rect r = rect;
    if (r.width < 0) r.x += r.width, r.width = -r.width;
    if (r.height < 0) r.y += r.height, r.height = -r.height;
    if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height)))
        r = Callout().rect;
    auto cut = inUnitSquare(r);
    if (!cut || cut->width < 0.005 || cut->height < 0.005) {
        // Too small or off the screen: a small box around where it pointed.
        double cx = unitCoordinate(stored.x + stored.width / 2);
        double cy = unitCoordinate(stored.y + stored.height / 2);
        cut = inUnitSquare({cx - 0.05, cy - 0.02, 0.1, 0.04});
    }
    rect = cut.value_or(Rect{});
    if (!(std::isfinite(start) && start >= 0)) start = 0;
    duration = std::isfinite(duration) ? std::clamp(duration, 0.3, 60.0) : 2.5;
}

void fromJson(const json::Value& v, Callout& out) {
    json::expectObject(v);
    Callout c;
    json::opt(v, "id", c.id);
    json::opt(v, "text", c.text);
    if (auto r = json::maybe<json::Value>(v, "rect")) {
        try {
            c.rect = readRect(*r);
        } catch (json::DecodeError& e) {
            e.prefixKey("rect");
            throw;
        }
    }
    json::opt(v, "start", c.start);
    json::opt(v, "duration", c.duration);
    json::opt(v, "style", c.style);
    json::opt(v, "side", c.side);
    json::opt(v, "color", c.color);
    c.clamp();
    out = std::move(c);
}

json::Value toJson(const Callout& c) {
    json::Value o = json::Value::object();
    json::put(o, "id", c.id);
    json::put(o, "text", c.text);
    o["rect"] = json::Value::array({json::Value::array({c.rect.x, c.rect.y}),
                                    json::Value::array({c.rect.width, c.rect.height})});
    json::put(o, "start", c.start);
    json::put(o, "duration", c.duration);
    json::put(o, "style", c.style);
    json::put(o, "side", c.side);
    json::put(o, "color", c.color);
    return o;
}

}  // namespace ostrel
