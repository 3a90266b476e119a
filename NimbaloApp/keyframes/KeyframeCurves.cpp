#include "NimbaloApp/keyframes/KeyframeCurves.h"

#include <algorithm>
#include <cmath>

namespace nimbalo {

using ostrel::CameraChannel;

namespace Plotted {

float value(CameraChannel c, float v) {
    if (c == CameraChannel::zoom) return std::log(std::fmax(v, 0.05f));
    if (c == CameraChannel::lens) return std::log(std::fmax(v, 1.0f) / 50.0f);
    return v;
}

float stored(CameraChannel c, float p) {
    if (c == CameraChannel::zoom) return std::exp(p);
    if (c == CameraChannel::lens) return 50.0f * std::exp(p);
    return p;
}

}  // namespace Plotted

KeyframeCurves::KeyframeCurves(const ostrel::CameraShot& shot, const std::vector<ChannelSpec>& specs) {
    std::vector<ostrel::CameraKeyframe> samples;
    samples.reserve(kSamples);
    for (int i = 0; i < kSamples; ++i) samples.push_back(shot.framing(double(i) / double(kSamples - 1)));
    values.reserve(specs.size());
    ranges.reserve(specs.size());
    for (const auto& spec : specs) {
        const CameraChannel c = spec.channel;
        std::vector<float> line;
        line.reserve(kSamples);
        for (const auto& s : samples) line.push_back(Plotted::value(c, ostrel::CameraChannels::field(s, c)));
        float hi = *std::max_element(line.begin(), line.end());
        float lo = *std::min_element(line.begin(), line.end());
        for (const auto& k : shot.keys) {
            if (!k.sets(c)) continue;
            const float p = Plotted::value(c, ostrel::CameraChannels::field(k, c));
            hi = std::fmax(hi, p);
            lo = std::fmin(lo, p);
        }
        const ChannelRange bounds = spec.storedRange();
        const float span = Plotted::value(c, bounds.upper) - Plotted::value(c, bounds.lower);
        const float pad = std::fmax((0.08f * span - (hi - lo)) / 2.0f, 0.0f);
        values.push_back(std::move(line));
        ranges.push_back({lo - pad, hi + pad});
    }
}

namespace GraphPlot {

QRectF inset(const QRectF& bounds) { return bounds.adjusted(8, 10, -8, -10); }

double x(const QRectF& plot, double fraction) { return plot.left() + fraction * plot.width(); }

double y(const QRectF& plot, const PlotRange& range, double plotted) {
    const double span = std::fmax(double(range.upper) - double(range.lower), 0.000001);
    return plot.bottom() - plot.height() * (plotted - double(range.lower)) / span;
}

QPointF point(const QRectF& plot, const PlotRange& range, double fraction, double plotted) {
    return {x(plot, fraction), y(plot, range, plotted)};
}

double fraction(const QRectF& plot, double px) {
    const double offset = px - plot.left();
    const double f = plot.width() > 1 ? offset / plot.width() : offset;
    return std::clamp(f, 0.0, 1.0);
}

int sampleIndex(double fraction) {
    return std::clamp(int(std::lround(fraction * double(KeyframeCurves::kSamples - 1))), 0,
                      KeyframeCurves::kSamples - 1);
}

}  // namespace GraphPlot

std::vector<RulerLabel> rulerLabels(double duration) {
    if (!std::isfinite(duration)) return {};
    const long n = std::max(1L, long(std::ceil(std::fmax(duration, 0.0))));
    const long step = n < 10 ? 1 : n / 10;
    std::vector<RulerLabel> out;
    for (long s = 0; s <= n; s += step) {
        if (s > 0 && double(s) > duration) break;
        out.push_back({double(s), std::to_string(s) + "s"});
    }
    return out;
}

}  // namespace nimbalo
