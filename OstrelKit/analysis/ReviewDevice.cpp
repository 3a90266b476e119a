#include "OstrelKit/analysis/ReviewDevice.h"

#include <cmath>

namespace ostrel::Review {

namespace {

struct Edge {
    Point a, b;
    double length() const { return std::hypot(b.x - a.x, b.y - a.y); }
    double midX() const { return (a.x + b.x) / 2; }
    double upright() const { return std::fabs(b.y - a.y) - std::fabs(b.x - a.x); }
};

// Near an edge by less than `reach` beyond it; `low` is the side's position
// past 0 (negative beyond it), `high` past 1.
bool nearLow(double low, double size) {
    return size > 0.8 ? (low > -0.08 && low < 0.004) : (low < 0.004 && -low < 0.1 * size);
}
bool nearHigh(double beyond, double size) {
    return size > 0.8 ? (beyond > -0.004 && beyond < 0.08) : (beyond > -0.004 && beyond < 0.1 * size);
}

}  // namespace

std::set<Uuid> titlesOnDevice(const std::vector<Title>& titles, OutputAspect aspect, double content,
                              const std::vector<DeviceSample>& device, const TitleMeasure& measure) {
    std::set<Uuid> out;
    if (device.empty()) return out;
    for (const Title& t : titles) {
        if (!(t.start < content) || !checksDevice(t)) continue;
        const DeviceVerdict v = deviceOver(bounds(t, aspect, measure), t.depth == LayerDepth::back,
                                           shownSamples(t, content, device));
        if (v.most || v.hiddenFor >= hiddenTitleSeconds) out.insert(t.id);
    }
    return out;
}

bool blocks(const DeviceSample& sample, const Title& title, OutputAspect aspect, const TitleMeasure& measure) {
    if (!checksDevice(title)) return false;
    if (!(sample.time >= title.start && sample.time <= title.start + title.duration)) return false;
    const Rect r = bounds(title, aspect, measure);
    const double whole = r.width * r.height;
    if (!(whole > 0) || !intersects(sample.bodyBox, r)) return false;
    if (area(clipped(sample.body, r)) <= 0.05 * whole) return false;
    if (title.depth == LayerDepth::back) return true;
    return area(clipped(sample.screen, r)) < 0.95 * whole;
}

std::optional<int> turnedAway(const Title& title, OutputAspect aspect, double content,
                              const std::vector<DeviceSample>& device, const TitleMeasure& measure) {
    if (title.depth == LayerDepth::scene || !hasText(title) || title.isPicture()) return std::nullopt;
    const std::vector<DeviceSample> shown = shownSamples(title, content, device);
    if (shown.empty()) return std::nullopt;
    const Rect r = bounds(title, aspect, measure);
    const Size size = frame(aspect);
    int64_t count = 0;
    std::optional<int> side;
    for (const DeviceSample& s : shown) {
        const Rect& b = s.bodyBox;
        const double overlap = std::fmin(maxY(r), maxY(b)) - std::fmax(r.y, b.y);
        if (!(overlap > 0.5 * r.height)) continue;
        int here = 0;
        if (maxX(r) <= b.x + 0.01)
            here = -1;
        else if (r.x >= maxX(b) - 0.01)
            here = 1;
        else
            continue;  // title and device overlap across
        const auto f = facing(s, size);
        if (f && *f + here == 0) {
            ++count;
            side = here;
        }
    }
    if (2 * count < int64_t(shown.size())) return std::nullopt;
    return side;
}

std::map<Uuid, int> turnedAwayTitles(const std::vector<Title>& titles, OutputAspect aspect, double content,
                                     const std::vector<DeviceSample>& device, const TitleMeasure& measure) {
    std::map<Uuid, int> out;
    for (const Title& t : titles) {
        if (!(t.start < content)) continue;
        if (const auto side = turnedAway(t, aspect, content, device, measure)) out[t.id] = *side;
    }
    return out;
}

std::optional<int> facing(const DeviceSample& sample, Size frame) {
    if (sample.screen.size() != 4) return std::nullopt;
    Point p[4];
    for (size_t i = 0; i < 4; ++i) p[i] = {sample.screen[i].x * frame.width, sample.screen[i].y * frame.height};
    const Edge a1{p[0], p[3]}, a2{p[1], p[2]};
    const Edge b1{p[0], p[1]}, b2{p[3], p[2]};
    const bool firstPairing = a1.upright() + a2.upright() >= b1.upright() + b2.upright();
    const Edge& e1 = firstPairing ? a1 : b1;
    const Edge& e2 = firstPairing ? a2 : b2;
    const bool firstIsLeft = e1.midX() <= e2.midX();
    const double left = (firstIsLeft ? e1 : e2).length();
    const double right = (firstIsLeft ? e2 : e1).length();
    if (right < 0.97 * left) return 1;
    if (left < 0.97 * right) return -1;
    return 0;
}

bool grazes(const DeviceSample& sample) {
    const Rect& b = sample.bodyBox;
    if (!(b.width > 0) || !(b.height > 0)) return false;
    return nearLow(b.x, b.width) || nearHigh(maxX(b) - 1, b.width) || nearLow(b.y, b.height) ||
           nearHigh(maxY(b) - 1, b.height);
}

std::vector<ClosedRange> cameraBusy(const std::vector<CameraShot>& shots, double content) {
    std::vector<ClosedRange> out;
    for (const CameraShot& s : shots) {
        if (s.isDevice()) continue;
        const double lower = s.start - s.blend - 0.3;
        const double upper = s.kind == CameraMoveKind::keyframes && s.hold
                                 ? content
                                 : s.start + s.duration + s.blendOut.value_or(s.blend) + 0.3;
        out.push_back({lower, upper});
    }
    return out;
}

}  // namespace ostrel::Review
