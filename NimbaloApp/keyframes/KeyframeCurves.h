#pragma once
// What the keyframe graph draws and hits: every channel's plotted value
// (logarithmic for zoom and lens, so equal steps look equal), the shot
// sampled 97 times per channel, each row's vertical scale, the mapping to
// the plot and the seconds ruler's labels. Plain values, any thread.
#include <QPointF>
#include <QRectF>
#include <string>
#include <vector>

#include "NimbaloApp/views/keyframes/ChannelSpec.h"
#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo {

namespace Plotted {
// zoom: ln(max(zoom, 0.05)); lens: ln(max(lens, 1) / 50); others as stored.
float value(ostrel::CameraChannel channel, float stored);
// The inverse: e^p for zoom, 50 × e^p for the lens, p otherwise.
float stored(ostrel::CameraChannel channel, float plotted);
}  // namespace Plotted

struct PlotRange {
    float lower = 0;
    float upper = 1;
    bool operator==(const PlotRange&) const = default;
};

struct KeyframeCurves {
    static constexpr int kSamples = 97;
    // Per spec, the plotted value at fractions 0, 1/96, ... 1.
    std::vector<std::vector<float>> values;
    // Per spec, the plotted values the plot's bottom and top edges stand for.
    std::vector<PlotRange> ranges;

    KeyframeCurves() = default;
    KeyframeCurves(const ostrel::CameraShot& shot, const std::vector<ChannelSpec>& specs);
    bool operator==(const KeyframeCurves&) const = default;
};

// The plot's geometry, shared by the layers and the graph's hits.
namespace GraphPlot {
// The view's bounds inset by 8 pt left and right and 10 pt top and bottom.
QRectF inset(const QRectF& bounds);
double x(const QRectF& plot, double fraction);
double y(const QRectF& plot, const PlotRange& range, double plotted);
QPointF point(const QRectF& plot, const PlotRange& range, double fraction, double plotted);
// The time fraction under x, clamped to 0...1 (the offset itself when the
// plot is at most 1 pt wide).
double fraction(const QRectF& plot, double x);
// fraction × 96, rounded, within 0...96.
int sampleIndex(double fraction);
}  // namespace GraphPlot

struct RulerLabel {
    double seconds = 0;
    std::string text;  // "0s", "2s", ...
    bool operator==(const RulerLabel&) const = default;
};
// Whole seconds not beyond the duration, one every second under ten, else
// every tenth of the rounded-up length.
std::vector<RulerLabel> rulerLabels(double duration);

}  // namespace nimbalo
