#include "OstrelKit/timeline/Callout.h"

#include <algorithm>
#include <cmath>

#include <QString>
#include <QTextBoundaryFinder>

#include "OstrelKit/records/NamedEnumCodable.h"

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

bool isLineBreak(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// Trims white space at both ends, keeping line breaks.
QString trimmedSpaces(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && s[a].isSpace() && !isLineBreak(s[a])) ++a;
    while (b > a && s[b - 1].isSpace() && !isLineBreak(s[b - 1])) --b;
    return s.mid(a, b - a);
}

// Marks a control's words often end with: arrows, ellipses, dots, bars.
bool isTrailingMark(QChar c) {
    switch (c.unicode()) {
        case u'>': case u'\u203A': case u'\u00BB': case u'\u2026':
        case u'\u00B7': case u'\u2022': case u'|': case u'.':
            return true;
        default:
            return false;
    }
}

// The first `count` user-perceived characters of `s`; none when it has no more.
std::optional<QString> graphemePrefix(const QString& s, int count) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    int seen = 0;
    qsizetype cut = -1;
    while (finder.toNextBoundary() != -1) {
        ++seen;
        if (seen == count) cut = finder.position();
        if (seen > count) return s.left(cut);
    }
    return std::nullopt;
}

}  // namespace

std::string_view displayName(CalloutStyle style) {
    switch (style) {
        case CalloutStyle::label: return "Label";
        case CalloutStyle::outline: return "Outline";
        case CalloutStyle::spotlight: break;
    }
    return "Spotlight";
}

std::string_view displayName(CalloutSide side) {
    switch (side) {
        case CalloutSide::auto_: return "Auto";
        case CalloutSide::left: return "Left";
        case CalloutSide::right: return "Right";
        case CalloutSide::above: return "Above";
        case CalloutSide::below: break;
    }
    return "Below";
}

Callout Callout::make(std::string text, Rect rect, double start, double duration, CalloutStyle style) {
    Callout c;
    c.text = std::move(text);
    c.rect = rect;
    c.start = start;
    c.duration = duration;
    c.style = style;
    return c;
}

bool Callout::hasLabel() const {
    return style != CalloutStyle::outline && !QString::fromStdString(text).trimmed().isEmpty();
}

CalloutSide Callout::resolvedSide(float screenAspect) const {
    if (side != CalloutSide::auto_) return side;
    if (screenAspect > 1.2f) return rect.y + rect.height / 2 < 0.5 ? CalloutSide::above : CalloutSide::below;
    return rect.x + rect.width / 2 < 0.5 ? CalloutSide::left : CalloutSide::right;
}

std::optional<std::string> Callout::label(const std::optional<std::string>& words) {
    if (!words) return std::nullopt;
    QString s = QString::fromStdString(*words).trimmed();
    if (s.isEmpty()) return std::nullopt;
    while (!s.isEmpty() && isTrailingMark(s.back())) {
        s.chop(1);
        s = trimmedSpaces(s);
    }
    if (s.isEmpty()) return std::nullopt;
    if (auto head = graphemePrefix(s, 28)) {
        s = *head;
        if (qsizetype space = s.lastIndexOf(u' '); space >= 0) s = s.left(space);
        s += QChar(0x2026);
    }
    return s.toStdString();
}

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
