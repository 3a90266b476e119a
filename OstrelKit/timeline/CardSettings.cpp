#include "OstrelKit/timeline/CardSettings.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <QString>
#include <QStringList>

#include "OstrelKit/records/LocationJson.h"
#include "OstrelKit/records/NamedEnumCodable.h"
#include "OstrelKit/timeline/TitleWrap.h"

namespace ostrel {

namespace {

bool isBlank(const std::string& s) { return QString::fromStdString(s).trimmed().isEmpty(); }
std::string cardTrimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

}  // namespace

std::string_view title(CardKind kind) { return kind == CardKind::intro ? "Intro Card" : "Outro Card"; }

std::string_view title(CardLayout layout) {
    switch (layout) {
        case CardLayout::logoTop: return "Logo Above";
        case CardLayout::logoLeft: return "Logo Left";
        case CardLayout::logoRight: return "Logo Right";
        case CardLayout::textOnly: break;
    }
    return "Text Only";
}

std::string_view name(CardStyle style) {
    switch (style) {
        case CardStyle::title: return "Title";
        case CardStyle::features: return "Feature List";
        case CardStyle::stat: return "Stat";
        case CardStyle::endCard: break;
    }
    return "End Card";
}

std::string_view name(CardBackground background) {
    switch (background) {
        case CardBackground::colours: return "Colours";
        case CardBackground::scene: return "Scene";
        case CardBackground::product: break;
    }
    return "The App";
}

StatCount StatCount::read(std::string_view text) {
    const QString all = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed();
    StatCount out;
    qsizetype first = 0;
    while (first < all.size() && !all[first].isNumber()) ++first;
    if (first == all.size()) {
        out.prefix = all.toStdString();
        return out;
    }
    qsizetype last = first;
    while (last < all.size() && (all[last].isNumber() || all[last] == u',' || all[last] == u'.')) ++last;
    while (all[last - 1] == u',' || all[last - 1] == u'.') --last;  // trailing marks belong to the suffix
    out.prefix = all.left(first).toStdString();
    out.suffix = all.mid(last).toStdString();
    QString number = all.mid(first, last - first);
    out.grouped = number.contains(u',');
    number.remove(u',');
    const QStringList pieces = number.split(u'.', Qt::SkipEmptyParts);
    out.decimals = pieces.size() > 1 ? int(pieces[1].size()) : 0;
    const std::string digits = number.toStdString();
    double v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec == std::errc() && end == digits.data() + digits.size() && std::isfinite(v)) out.value = v;
    return out;
}

namespace {

// A non-negative number with exactly `decimals` digits after the point,
// rounded half to even, digits grouped by three with "," when asked.
std::string formatted(double n, int decimals, bool grouped) {
    const double scaled = std::nearbyint(n * std::pow(10.0, decimals));  // ties to even
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9e15) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, n);
        return std::string(buf, r.ptr);
    }
    const bool negative = scaled < 0;
    std::string digits = std::to_string(static_cast<long long>(std::fabs(scaled)));
    if (int(digits.size()) <= decimals) digits.insert(0, size_t(decimals + 1 - int(digits.size())), '0');
    std::string whole = digits.substr(0, digits.size() - size_t(decimals));
    const std::string fraction = digits.substr(digits.size() - size_t(decimals));
    if (grouped)
        for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(size_t(i), ",");
    std::string out = (negative ? "-" : "") + whole;
    if (decimals > 0) out += "." + fraction;
    return out;
}

}  // namespace

std::string StatCount::text(double progress) const {
    if (!value) return prefix;
    const double p = progress > 0 ? std::fmin(progress, 1.0) : 0;
    return prefix + formatted(*value * p, decimals, grouped) + suffix;
}

std::vector<std::string> StatCount::frames(int count) const {
    std::vector<std::string> out;
    if (!value) {
        if (!(prefix + suffix).empty()) out.push_back(prefix + suffix);
        return out;
    }
    for (int i = 0; i < count; ++i) {
        std::string s = text(double(i) / double(count - 1));
        if (out.empty() || out.back() != s) out.push_back(std::move(s));
    }
    return out;
}

std::string CardSettings::outroHeadline() const { return isBlank(outroName) ? name : outroName; }

CardSettings::Words CardSettings::words(CardKind kind) const {
    if (kind == CardKind::intro) return {name, tagline};
    return {outroHeadline(), outroTagline};
}

std::vector<std::string> CardSettings::featureLines() const {
    std::vector<std::string> lines;
    for (const auto& f : features)
        if (auto t = cardTrimmed(f); !t.empty()) lines.push_back(std::move(t));
    return lines;
}

bool CardSettings::shows(CardKind kind) const {
    if (!isOn(kind)) return false;
    const Words w = words(kind);
    const bool hasWords = !isBlank(w.name) || !isBlank(w.line);
    switch (style(kind)) {
        case CardStyle::title: return (logo && layout != CardLayout::textOnly) || hasWords;
        case CardStyle::features: return !featureLines().empty();
        case CardStyle::stat: return !isBlank(statValue);
        case CardStyle::endCard: break;
    }
    return logo.has_value() || hasWords;
}

bool CardSettings::onScene(CardKind kind) const {
    switch (background) {
        case CardBackground::scene: return shows(kind);
        case CardBackground::product: return kind == CardKind::intro && shows(kind);
        case CardBackground::colours: break;
    }
    return false;
}

Title CardSettings::endLine(CardKind kind, Size frame, const TitleMeasure& measure) const {
    Title t;
    t.font = font;
    t.text = kind == CardKind::outro ? cardTrimmed(outroLine) : std::string();
    t.weight = TitleWeight::semibold;
    t.shadow = false;
    // A scale that is not a number takes the low end.
    const float s = std::fmin(std::fmax(textScale, float(textScales.lower)), float(textScales.upper));
    const bool tall = frame.height > 1.2 * frame.width;
    t.size = tall ? s * 0.066f * 1.2f : s * 0.05f;
    if (tall && !t.text.empty() && measure.box(t, frame, std::numeric_limits<double>::max()).width > 0.85) {
        if (auto w = Review::wrapped(t)) t = std::move(*w);
    }
    return t;
}

std::optional<BodyExtent> CardSettings::bodyExtent(std::span<const float> outline) {
    if (outline.size() < 16) return std::nullopt;
    const float ys[] = {outline[9], outline[11], outline[13], outline[15]};
    float lo = ys[0], hi = ys[0];
    for (float y : ys) {
        if (!std::isfinite(y)) return std::nullopt;
        lo = std::fmin(lo, y);
        hi = std::fmax(hi, y);
    }
    if (!(hi - lo > 0.01f)) return std::nullopt;
    return BodyExtent{lo, hi - lo};
}

CardTiming CardSettings::timing(double content) const {
    return CardTiming(content, shows(CardKind::intro) ? duration : 0, shows(CardKind::outro) ? outroDuration : 0);
}

float CardSettings::motionDelay() const {
    return shows(CardKind::intro) ? float(CardTiming(0, duration, 0).lead()) : 0;
}

void fromJson(const json::Value& v, CardSettings& out) {
    json::expectObject(v);
    CardSettings c;
    c.intro = json::req<bool>(v, "intro");
    c.outro = json::req<bool>(v, "outro");
    c.name = json::req<std::string>(v, "name");
    c.tagline = json::req<std::string>(v, "tagline");
    c.outroName = json::maybe<std::string>(v, "outroName").value_or("");
    c.logo = json::maybeLocation(v, "logo");
    c.duration = json::req<double>(v, "duration");
    c.outroTagline = json::maybe<std::string>(v, "outroTagline").value_or(c.tagline);
    c.outroDuration = json::maybe<double>(v, "outroDuration").value_or(c.duration);
    // "bottom" counts only together with "top".
    if (auto top = json::maybe<Rgb>(v, "top")) {
        if (auto bottom = json::maybe<Rgb>(v, "bottom")) c.colors = CardColors{*top, *bottom};
    }
    json::opt(v, "layout", c.layout);
    json::opt(v, "textAnim", c.textAnim);
    json::opt(v, "logoAnim", c.logoAnim);
    json::opt(v, "introStyle", c.introStyle);
    json::opt(v, "outroStyle", c.outroStyle);
    json::opt(v, "background", c.background);
    json::opt(v, "features", c.features);
    json::opt(v, "statValue", c.statValue);
    json::opt(v, "statLabel", c.statLabel);
    json::opt(v, "url", c.url);
    json::opt(v, "outroLine", c.outroLine);
    json::opt(v, "font", c.font);
    json::opt(v, "textScale", c.textScale);
    out = std::move(c);
}

json::Value toJson(const CardSettings& c) {
    const CardSettings d;
    json::Value o = json::Value::object();
    json::put(o, "intro", c.intro);
    json::put(o, "outro", c.outro);
    json::put(o, "name", c.name);
    json::put(o, "tagline", c.tagline);
    json::put(o, "outroName", c.outroName);
    json::put(o, "outroTagline", c.outroTagline);
    json::putLocation(o, "logo", c.logo);
    json::put(o, "duration", c.duration);
    json::put(o, "outroDuration", c.outroDuration);
    if (c.colors) {
        json::put(o, "top", c.colors->top);
        json::put(o, "bottom", c.colors->bottom);
    }
    json::put(o, "layout", c.layout);
    json::put(o, "textAnim", c.textAnim);
    json::put(o, "logoAnim", c.logoAnim);
    if (c.introStyle != CardStyle::title) json::put(o, "introStyle", c.introStyle);
    if (c.outroStyle != CardStyle::title) json::put(o, "outroStyle", c.outroStyle);
    if (c.background != CardBackground::colours) json::put(o, "background", c.background);
    if (!c.features.empty()) json::put(o, "features", c.features);
    if (!c.statValue.empty()) json::put(o, "statValue", c.statValue);
    if (!c.statLabel.empty()) json::put(o, "statLabel", c.statLabel);
    if (!c.url.empty()) json::put(o, "url", c.url);
    if (!c.outroLine.empty()) json::put(o, "outroLine", c.outroLine);
    if (c.font != d.font) json::put(o, "font", c.font);
    if (c.textScale != 1) json::put(o, "textScale", c.textScale);
    return o;
}

}  // namespace ostrel
