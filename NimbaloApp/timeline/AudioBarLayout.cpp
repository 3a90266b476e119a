#include "NimbaloApp/timeline/AudioBarLayout.h"

#include <cmath>

namespace nimbalo::audiobar {

Geometry geometry(const TimelineScale& s, const ostrel::AudioClip& clip, double length, double trimStart,
                  const Drag& drag) {
    Geometry g;
    const double lead = drag.lead.value_or(0);
    g.shown = std::fmax(length - lead + drag.tail.value_or(0), 0.05);
    g.width = std::fmax(g.shown / s.duration * s.width, kMinWidth);
    g.left = s.width * (clip.start + drag.move.value_or(0) + lead + trimStart) / s.duration;
    return g;
}

double waveformFrom(const ostrel::AudioClip& clip, const Drag& drag) {
    return clip.sourceIn + drag.lead.value_or(0) * clip.rate();
}

std::optional<std::string> name(const ostrel::AudioClip& clip, double barWidth) {
    if (!(barWidth >= kNameWidth)) return std::nullopt;
    return clip.loop ? clip.name() + " \u21bb" : clip.name();
}

double fadeWidth(const TimelineScale& s, double fade, double barWidth) {
    return std::fmin(fade / s.duration * s.width, barWidth);
}

long long millisecondKey(double t) { return std::llround(t * 1000); }

std::vector<Tick> ticks(const TimelineScale& s, double clipStart, const std::vector<double>& beats,
                        const std::vector<double>& bars) {
    std::set<long long> keys;
    for (double b : bars)
        if (std::isfinite(b)) keys.insert(millisecondKey(b));
    std::vector<Tick> out;
    out.reserve(beats.size());
    for (double t : beats) {
        if (!std::isfinite(t)) continue;
        out.push_back({s.width * (t - clipStart) / s.duration - 0.5, keys.contains(millisecondKey(t))});
    }
    return out;
}

}  // namespace nimbalo::audiobar
