#include "OstrelKit/timeline/DeviceMarkers.h"

#include <charconv>
#include <cmath>

#include "OstrelKit/records/NamedEnumCodable.h"

namespace ostrel {

namespace {

constexpr double kShortestTurn = 0.05;
// A turn ends within a day: an endless one would hold the device mid-turn.
constexpr double kLongestTurn = 86'400;

// fmax, so that a NaN length becomes the shortest turn as well.
double turnLength(double duration) { return std::fmin(std::fmax(duration, kShortestTurn), kLongestTurn); }

// Whole degrees, halves away from zero; none for a non-finite angle. Kept in
// double so that no angle, however large, goes through an integer.
std::optional<double> wholeDegrees(float angle) {
    if (!std::isfinite(angle)) return std::nullopt;
    return std::round(double(angle));
}

std::string decimal(double whole) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::fixed, 0);
    return std::string(buf, r.ptr);
}

struct PoseRow {
    Foldcast pose;
    std::string_view title;
    std::string_view symbol;
    bool isTurned;
    float defaultFoldDeg;
};

// In the engine's case order.
constexpr PoseRow kPoses[] = {
    {Foldcast::open, "Open", "ipad.landscape", false, 180},
    {Foldcast::book, "Book", "book.pages", false, 132},
    {Foldcast::closed, "Closed", "iphone.gen3", false, 0},
    {Foldcast::tabletop, "Tabletop", "laptopcomputer", true, 108},
    {Foldcast::tent, "Tent", "triangle", false, 68},
    {Foldcast::openPortrait, "Open Portrait", "ipad", true, 180},
    {Foldcast::handheld, "Handheld", "hand.raised", true, 120},
};

const PoseRow& row(Foldcast pose) {
    for (const auto& r : kPoses)
        if (r.pose == pose) return r;
    return kPoses[0];
}

}  // namespace

RotationMarker DeviceRotation::marker(double trimStart) const {
    return {at - trimStart, angleDeg, turnLength(duration), rotateContent};
}

std::string DeviceRotation::label() const {
    const auto n = wholeDegrees(angleDeg);
    if (!n) return "Rotate";
    if (*n == 0) return "Portrait (0°)";
    if (*n == 90) return "Landscape Right (90°)";
    if (*n == -90 || *n == 270) return "Landscape Left (\u221290°)";
    if (*n == 180 || *n == -180) return "Upside Down (180°)";
    return "Rotate " + decimal(*n) + "°";
}

DeviceFold DeviceFold::make(double at, Foldcast pose, std::optional<float> foldDeg, double duration,
                            std::optional<bool> turned, Uuid id) {
    return {id, at, pose, foldDeg.value_or(FoldcastInfo::defaultFoldDeg(pose)), duration, turned};
}

FoldMarker DeviceFold::marker(double trimStart) const {
    return {at - trimStart, ruvi, foldDeg, turnLength(duration), turned.value_or(false)};
}

std::string DeviceFold::label() const {
    std::string text(FoldcastInfo::title(ruvi));
    const auto n = wholeDegrees(foldDeg);
    if (!n) return text;
    return text + " (" + decimal(*n) + "°)";
}

namespace FoldcastInfo {

std::string_view title(Foldcast pose) { return row(pose).title; }
std::string_view symbol(Foldcast pose) { return row(pose).symbol; }
bool isTurned(Foldcast pose) { return row(pose).isTurned; }
float defaultFoldDeg(Foldcast pose) { return row(pose).defaultFoldDeg; }

const std::vector<Foldcast>& allCases() {
    static const std::vector<Foldcast> order = {Foldcast::closed,   Foldcast::book,     Foldcast::open,
                                                Foldcast::openPortrait, Foldcast::handheld, Foldcast::tabletop,
                                                Foldcast::tent};
    return order;
}

}  // namespace FoldcastInfo

void fromJson(const json::Value& v, DeviceRotation& out) {
    json::expectObject(v);
    out.id = json::req<Uuid>(v, "id");
    out.at = json::req<double>(v, "at");
    out.angleDeg = json::req<float>(v, "angleDeg");
    out.duration = json::req<double>(v, "duration");
    out.rotateContent = json::req<bool>(v, "rotateContent");
}

void fromJson(const json::Value& v, DeviceFold& out) {
    json::expectObject(v);
    out.id = json::req<Uuid>(v, "id");
    out.at = json::req<double>(v, "at");
    out.ruvi = json::req<Foldcast>(v, "ruvi");
    out.foldDeg = json::req<float>(v, "foldDeg");
    out.duration = json::req<double>(v, "duration");
    out.turned = json::maybe<bool>(v, "turned");
}

json::Value toJson(const DeviceRotation& r) {
    json::Value o = json::Value::object();
    json::put(o, "id", r.id);
    json::put(o, "at", r.at);
    json::put(o, "angleDeg", r.angleDeg);
    json::put(o, "duration", r.duration);
    json::put(o, "rotateContent", r.rotateContent);
    return o;
}

json::Value toJson(const DeviceFold& f) {
    json::Value o = json::Value::object();
    json::put(o, "id", f.id);
    json::put(o, "at", f.at);
    json::put(o, "ruvi", f.ruvi);
    json::put(o, "foldDeg", f.foldDeg);
    json::put(o, "duration", f.duration);
    json::putOpt(o, "turned", f.turned);
    return o;
}

}  // namespace ostrel
