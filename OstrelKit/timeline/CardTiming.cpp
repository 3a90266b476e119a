#include "OstrelKit/timeline/CardTiming.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/timeline/CardSettings.h"

namespace ostrel {

namespace {

double length(double v) { return std::isfinite(v) && v > 0 ? v : 0; }

// The intro less its dissolve; an intro under half a second starts with the video.
double leadOf(double intro) {
    return intro > 0 && intro - CardTiming::introOverlap >= 0 ? intro - CardTiming::introOverlap : 0;
}

}  // namespace

CardTiming::CardTiming(double content, double intro, double outro)
    : content(length(content)), intro(length(intro)), outro(length(outro)) {}

double CardTiming::lead() const { return leadOf(intro); }
double CardTiming::contentEnd() const { return content + lead(); }

double CardTiming::overlap() const {
    if (outro <= 0) return 0;
    const double half = content * 0.5;
    return std::min(outro, half < outroOverlap ? half : outroOverlap);
}

double CardTiming::tail() const { return outro > 0 ? outro - overlap() : 0; }
double CardTiming::total() const { return content + lead() + tail(); }
double CardTiming::outroStart() const { return content + lead() - overlap(); }

double CardTiming::holdTime(CardKind kind) const {
    if (kind == CardKind::intro) {
        if (!(intro > 0 && intro - introOverlap >= 0)) return 0;
        return std::max(std::min(lead() - 0.05, 1.6), 0.0);
    }
    const double t = total() - 1.0 / 60;
    return outroStart() <= t ? t : outroStart();
}

CardTiming::Span CardTiming::deviceShown(const CardSettings& cards, const CardTiming& timing,
                                         std::optional<double> end) {
    Span span;
    if (cards.onScene(CardKind::intro)) span.start = timing.lead();
    span.end = end;
    if (cards.onScene(CardKind::outro))
        span.end = span.end ? std::min(*span.end, timing.contentEnd()) : timing.contentEnd();
    return span;
}

double CardTiming::outputTime(double t, double duration, double trimStart) const {
    const double l = lead();
    const double tl = tail();
    if (l > 0 && t < 0) return std::fmax(t + l, 0.0);
    if (tl > 0 && t > duration) return l + content + std::fmin(tl, t - duration);
    double c = std::fmax(t - trimStart, 0.0);
    if (tl > 0) c = std::fmin(c, content);
    return l + c;
}

double CardTiming::timelineTime(double o, double duration, double trimStart) const {
    const double l = lead();
    if (l > 0 && o < l) return o - l;
    if (tail() > 0 && o > l + content) return o + duration - l - content;
    return o + trimStart - l;
}

}  // namespace ostrel
