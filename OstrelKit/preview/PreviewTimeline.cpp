#include "OstrelKit/preview/PreviewTimeline.h"

#include <algorithm>

namespace ostrel {

CardTiming PreviewTimeline::cardTiming() const {
    const double content = std::max(trimEnd - trimStart, 0.1);
    const double intro = cards.shows(CardKind::intro) ? std::max(cards.duration, 0.0) : 0;
    const double outro = cards.shows(CardKind::outro) ? std::max(cards.outroDuration, 0.0) : 0;
    return CardTiming(content, intro, outro);
}

double PreviewTimeline::playStart() const { return introLead() > 0 ? timelineStart() : trimStart; }
double PreviewTimeline::playEnd() const { return outroTail() > 0 ? timelineEnd() : trimEnd; }

std::optional<CardKind> PreviewTimeline::card(double t) const {
    if (introLead() > 0 && t < 0) return CardKind::intro;
    if (outroTail() > 0 && t > duration) return CardKind::outro;
    return std::nullopt;
}

double PreviewTimeline::outputTime(double t) const { return cardTiming().outputTime(t, duration, trimStart); }

double PreviewTimeline::timelineTime(double u) const { return cardTiming().timelineTime(u, duration, trimStart); }

double PreviewTimeline::holdTime(CardKind kind) const { return timelineTime(cardTiming().holdTime(kind)); }

double PreviewTimeline::videoTime(double t) const {
    if (const auto kind = card(t)) t = *kind == CardKind::intro ? trimStart : trimEnd;
    return std::max(std::min(t, primaryDuration), 0.0);
}

bool PreviewTimeline::isPlayable(double t) const {
    if (const auto kind = card(t)) return *kind == CardKind::outro ? t <= timelineEnd() : t >= timelineStart();
    if (t < trimStart) return false;
    if (t < trimEnd) return true;
    return outroTail() > 0 && t <= duration;
}

}  // namespace ostrel
