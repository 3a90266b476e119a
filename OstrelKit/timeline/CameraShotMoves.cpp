// What a shot computes without editing its keyframes: the engine move, the
// menu vocabulary, framings sampled through the engine, presets turned into
// keyframes and retiming after a cut.
#include <algorithm>
#include <cmath>

#include "OstrelKit/timeline/CameraShot.h"

namespace ostrel {

namespace {

constexpr std::array<float, 4> kDefaultCurve{0.42f, 0, 0.58f, 1};
constexpr std::array<float, 4> kDefaultArea{0.25f, 0.3f, 0.5f, 0.3f};

constexpr MoveKindChoice kChoices[] = {
    {"Zoom to Area", CameraMoveKind::zoomToArea, "plus.viewfinder", "zoom"},
    {"Orbit", CameraMoveKind::orbit, "rotate.3d", "orbit"},
    {"Push In", CameraMoveKind::pushIn, "arrow.down.right.and.arrow.up.left", "push-in"},
    {"Pull Back", CameraMoveKind::pullBack, "arrow.up.left.and.arrow.down.right", "pull-back"},
    {"Sweep", CameraMoveKind::sweep, "arrow.down.to.line", "sweep"},
    {"Custom Move", CameraMoveKind::keyframes, "point.topleft.down.to.point.bottomright.curvepath", "custom"},
};

const MoveKindChoice& choiceOf(CameraMoveKind kind) {
    for (const auto& c : kChoices)
        if (c.kind == kind) return c;
    return kChoices[0];
}

CameraKey engineKey(const CameraShot& s, const CameraKeyframe& k) {
    CameraKey key;
    key.t = s.start + k.at * s.duration;
    key.yawDeg = k.yaw;
    key.pitchDeg = k.pitch;
    key.rollDeg = k.roll;
    key.zoom = k.zoom;
    key.panX = k.panX;
    key.panY = k.panY;
    key.lensMm = k.lens;
    key.focus = k.focus;
    key.blur = k.blur;
    key.ease = engineEase(k.easing);
    const auto curve = k.curve.size() == 4 ? std::array{k.curve[0], k.curve[1], k.curve[2], k.curve[3]} : kDefaultCurve;
    key.x1 = curve[0], key.y1 = curve[1], key.x2 = curve[2], key.y2 = curve[3];
    key.mask = k.keyed;
    return key;
}

// Yaw, pitch and zoom of a move at `t`; rest when the engine gives no sample.
std::array<float, 3> ruviOf(const CameraMove& mv, double t) {
    auto v = sampleCameraMove(mv, t);
    if (v.size() < 9) return {0, 0, 1};
    return {v[0], v[1], v[2]};
}

// One unit of magnification weighs as much as 30 degrees.
float zoomWeight(float zoom) { return 30 * (zoom - 1); }

// Half away from zero, to a step of 1 / `per`.
float rounded(float v, double per) { return float(std::round(double(v) * per) / per); }

}  // namespace

std::span<const MoveKindChoice> moveKindChoices() { return kChoices; }
std::string_view title(CameraMoveKind kind) { return choiceOf(kind).name; }
std::string_view symbol(CameraMoveKind kind) { return choiceOf(kind).symbol; }

std::string_view CameraShot::displayTitle() const { return isDevice() ? "Device Move" : title(kind); }
std::string_view CameraShot::displaySymbol() const { return isDevice() ? "iphone.gen3" : symbol(kind); }

bool CameraShot::canEditAsKeyframes() const {
    return kind != CameraMoveKind::zoomToArea && kind != CameraMoveKind::keyframes;
}

CameraShot CameraShot::deviceMove(double start, double duration) {
    CameraShot s;
    s.kind = CameraMoveKind::keyframes;
    s.target = ShotTarget::device;
    s.start = start;
    s.duration = duration;
    CameraKeyframe turn = CameraKeyframe::make(1);
    turn.yaw = 25;
    turn.panY = -0.04f;
    s.keys = {CameraKeyframe::make(0), turn};
    return s;
}

CameraMove CameraShot::move() const {
    CameraMove m;
    m.kind = kind;
    m.start = start;
    m.end = start + duration;
    m.amount = amount;
    // A stored area of fewer than four numbers frames the default area.
    const auto area = rect.size() >= 4 ? std::array{rect[0], rect[1], rect[2], rect[3]} : kDefaultArea;
    m.x = area[0], m.y = area[1], m.w = area[2], m.h = area[3];
    std::vector<const CameraKeyframe*> ordered;
    for (const auto& k : keys) ordered.push_back(&k);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CameraKeyframe* a, const CameraKeyframe* b) { return a->at < b->at; });
    for (const auto* k : ordered) m.keys.push_back(engineKey(*this, *k));
    m.hold = hold;
    m.blend = blend;
    m.blendOut = blendOut;
    return m;
}

CameraKeyframe CameraShot::framing(double at) const {
    CameraKeyframe pose = CameraKeyframe::make(at);
    if (kind != CameraMoveKind::keyframes || keys.empty()) return pose;
    CameraShot held = *this;
    held.hold = true;
    held.blend = 0;
    const CameraMove mv = held.move();
    auto [lo, hi] = std::minmax_element(keys.begin(), keys.end(),
                                        [](const auto& a, const auto& b) { return a.at < b.at; });
    double x = at;
    if (x < lo->at) x = lo->at;
    if (x > hi->at) x = hi->at;
    auto v = sampleCameraMove(mv, start + x * duration);
    if (v.size() >= 9) {
        pose.yaw = v[0], pose.pitch = v[1], pose.zoom = v[2];
        pose.panX = v[3], pose.panY = v[4], pose.lens = v[5];
        pose.roll = v[6], pose.focus = v[7], pose.blur = v[8];
    }
    return pose;
}

std::array<float, 3> CameraShot::ruvi(double time) const { return ruviOf(move(), time); }

CameraShot CameraShot::asKeyframes(float tolerance, int maxKeys) const {
    constexpr int kSteps = 60;
    const CameraMove own = move();
    std::array<std::array<float, 3>, kSteps + 1> samples;
    float peak = 0;
    for (int k = 0; k <= kSteps; ++k) {
        samples[k] = ruviOf(own, start + double(k) / kSteps * duration);
        peak = std::fmax(peak, std::fmax(std::fabs(samples[k][0]),
                                         std::fmax(std::fabs(samples[k][1]), std::fabs(zoomWeight(samples[k][2])))));
    }
    const float scale = std::fmax(peak, 1.0f);

    CameraShot result = *this;
    result.kind = CameraMoveKind::keyframes;
    result.hold = false;
    std::vector<int> kept{0, kSteps};
    auto rebuild = [&] {
        result.keys.clear();
        for (int index : kept) {
            CameraKeyframe k = CameraKeyframe::make(double(index) / kSteps);
            k.yaw = rounded(samples[index][0], 10);
            k.pitch = rounded(samples[index][1], 10);
            k.zoom = rounded(samples[index][2], 100);
            result.keys.push_back(k);
        }
    };
    rebuild();
    if (maxKeys <= 2) return result;
    for (;;) {
        const CameraMove approx = result.move();
        int worst = -1;
        float worstError = 0;
        for (int k = 0; k <= kSteps; ++k) {
            if (std::find(kept.begin(), kept.end(), k) != kept.end()) continue;
            auto a = ruviOf(approx, start + double(k) / kSteps * duration);
            float error = std::fmax(std::fabs(samples[k][0] - a[0]),
                                    std::fmax(std::fabs(samples[k][1] - a[1]),
                                              std::fabs(zoomWeight(samples[k][2]) - zoomWeight(a[2]))));
            if (error > worstError) worst = k, worstError = error;
        }
        if (worst < 0 || !(worstError / scale > tolerance) || int(kept.size()) >= maxKeys) break;
        kept.insert(std::upper_bound(kept.begin(), kept.end(), worst), worst);
        rebuild();
    }
    return result;
}

CameraShot CameraShot::rippled(const std::function<double(double)>& f) const {
    CameraShot s = *this;
    double newStart = f(start);
    // A mapping that sends the start nowhere finite leaves the shot where it was.
    if (!std::isfinite(newStart)) return s;
    if (newStart < 0) newStart = 0;
    const double newLength = f(start + duration) - newStart;
    s.start = newStart;
    if (!(newLength > 0.8) || !std::isfinite(newLength)) return s;
    s.duration = newLength;
    if (kind != CameraMoveKind::keyframes || keys.empty()) return s;
    std::vector<CameraKeyframe> moved = keys;
    for (auto& k : moved)
        k.at = std::fmin(std::fmax((f(start + k.at * duration) - newStart) / newLength, 0.0), 1.0);
    std::stable_sort(moved.begin(), moved.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    // Keyframes squeezed onto one instant by the cut collapse into the last.
    s.keys.clear();
    for (auto& k : moved) {
        if (!s.keys.empty() && k.at - s.keys.back().at < 0.00001)
            s.keys.back() = std::move(k);
        else
            s.keys.push_back(std::move(k));
    }
    return s;
}

}  // namespace ostrel
