#include "OstrelKit/timeline/DevicePlacement.h"

#include <cmath>

namespace ostrel {

bool PrimaryPlacement::isIdentity() const {
    constexpr float e = 0.0001f;
    return std::fabs(posX) < e && std::fabs(posY) < e && std::fabs(posZ) < e && std::fabs(scale - 1.0f) < e;
}

void fromJson(const json::Value& v, PrimaryPlacement& out) {
    json::expectObject(v);
    out.posX = json::req<float>(v, "posX");
    out.posY = json::req<float>(v, "posY");
    out.posZ = json::req<float>(v, "posZ");
    out.scale = json::req<float>(v, "scale");
}

json::Value toJson(const PrimaryPlacement& p) {
    json::Value o = json::Value::object();
    json::put(o, "posX", p.posX);
    json::put(o, "posY", p.posY);
    json::put(o, "posZ", p.posZ);
    json::put(o, "scale", p.scale);
    return o;
}

namespace MultiDeviceLayouts {

namespace {

struct Row {
    std::string_view title, symbol, help;
};

const Row& row(MultiDeviceLayout layout) {
    static const Row rows[] = {
        {"Angled Pair", "rectangle.2.swap", "Devices angled inward toward each other as a linked hero pair"},
        {"Side by Side", "rectangle.split.2x1", "Devices evenly spaced side by side, facing forward"},
        {"Hero + Support", "rectangle.on.rectangle",
         "Primary device large in front; extra devices tucked behind to the right"},
        {"Fan", "square.stack.3d.forward.dottedline", "Devices fanned in a 3D arc with depth stagger"},
        {"Sequence", "film.stack", "Play each device one after another in the centre with smooth transitions"},
        {"Ecosystem Desk", "laptopcomputer.and.iphone",
         "Studio Display or MacBook on a 3D desk paired with an iPhone on a MagSafe stand"},
    };
    const auto i = size_t(layout);
    return rows[i < std::size(rows) ? i : 0];
}

void place(DeviceTrack& t, float x, float y, float z, float scale, float yaw, float roll = 0) {
    t.posX = x, t.posY = y, t.posZ = z, t.scale = scale, t.yawDeg = yaw, t.rollDeg = roll;
}

// Spaced in a row from x0 = -n·s/2, the main device first; n in float.
float rowStart(float n, float spacing) { return -n * spacing / 2; }

void angledPair(Style& style, PrimaryPlacement& p, std::vector<DeviceTrack>& tracks) {
    const float n = float(tracks.size());
    const float s = n == 1 ? 0.64f : 0.54f;
    const float c = n == 1 ? 0.9f : std::fmax(0.92f - 0.12f * (n - 1), 0.64f);
    const float x0 = rowStart(n, s);
    p = {x0, 0, 0.04f, c};
    style.deviceYawDeg = 18;
    for (size_t k = 0; k < tracks.size(); ++k) {
        const float i = float(k + 1);
        place(tracks[k], x0 + s * i, 0, 0.04f, c, 18 - 36 * i / n);
    }
}

void sideBySide(Style& style, PrimaryPlacement& p, std::vector<DeviceTrack>& tracks) {
    const float n = float(tracks.size());
    const float s = n == 1 ? 0.66f : 0.56f;
    const float c = n == 1 ? 0.88f : std::fmax(0.92f - 0.12f * (n - 1), 0.62f);
    const float x0 = rowStart(n, s);
    p = {x0, 0, 0, c};
    style.deviceYawDeg = 0;
    for (size_t k = 0; k < tracks.size(); ++k) place(tracks[k], x0 + s * float(k + 1), 0, 0, c, 0);
}

void heroAndSupport(Style& style, PrimaryPlacement& p, std::vector<DeviceTrack>& tracks) {
    p = {-0.22f, 0, 0.16f, 0.94f};
    style.deviceYawDeg = 12;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const float k = float(i);
        place(tracks[i], 0.3f + 0.24f * k, 0.02f + 0.02f * k, -0.18f - 0.14f * k, std::fmax(0.84f - 0.06f * k, 0.65f),
              -16 - 4 * k);
    }
}

// An arc symmetric about the centre: the main device at position 0, the
// tracks at 1 ... n, each at g = position - n/2.
void fan(Style& style, PrimaryPlacement& p, std::vector<DeviceTrack>& tracks) {
    const float n = float(tracks.size());
    const float h = n / 2;
    const float c = n == 1 ? 0.88f : std::fmax(0.9f - 0.1f * (n - 1), 0.66f);
    p = {-0.42f * h, 0.04f * h, -0.14f * h, c};
    style.deviceYawDeg = 14 * h;
    style.deviceRollDeg = -7 * h;
    for (size_t k = 0; k < tracks.size(); ++k) {
        const float g = float(k + 1) - h;
        place(tracks[k], 0.42f * g, 0.04f * std::fabs(g), -0.14f * std::fabs(g), c, -14 * g, 7 * g);
    }
}

double sequence(double primaryDuration, Style& style, PrimaryPlacement& p, std::vector<DeviceTrack>& tracks) {
    p = {0, 0, 0, 1};
    style.deviceYawDeg = 0;
    double start = std::fmax(primaryDuration, 0.5);
    for (size_t k = 0; k < tracks.size(); ++k) {
        DeviceTrack& t = tracks[k];
        place(t, 0, 0, 0, 1, 0);
        t.pitchDeg = 0;
        t.linked = false;
        t.start = start;
        start = t.start + t.duration;
        t.enter = TransitionKind::slide;
        t.leave = k + 1 < tracks.size() ? std::optional(TransitionKind::slide) : std::nullopt;
    }
    return primaryDuration;
}

void ecosystemDesk(Style& style, PrimaryPlacement& p, std::vector<DeviceTrack>& tracks) {
    if (style.stage == Stage::none) style.stage = Stage::walnut;
    style.stageProps = true;
    style.stagePropMask |= 1u;  // the phone stand and its desk props
    p = {-0.15f, 0, 0, 1};
    style.deviceYawDeg = 0;
    const float y = style.deviceSize == DeviceSize::laptop ? 0.17f : 0.264f;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const float k = float(i);
        place(tracks[i], 0.8f + 0.28f * k, y, 0.14f - 0.18f * k, std::fmax(0.56f - 0.04f * k, 0.46f), -18 - 4 * k);
    }
}

}  // namespace

std::string_view title(MultiDeviceLayout layout) { return row(layout).title; }
std::string_view symbol(MultiDeviceLayout layout) { return row(layout).symbol; }
std::string_view help(MultiDeviceLayout layout) { return row(layout).help; }

std::optional<double> apply(MultiDeviceLayout layout, double primaryDuration, Style& primaryStyle,
                            PrimaryPlacement& primaryPlacement, std::vector<DeviceTrack>& tracks) {
    if (tracks.empty()) {
        primaryPlacement = {};
        return std::nullopt;
    }
    primaryStyle.deviceX = 0;
    primaryStyle.deviceY = 0;
    primaryStyle.devicePitchDeg = 0;
    primaryStyle.deviceRollDeg = 0;
    switch (layout) {
        case MultiDeviceLayout::sequence: return sequence(primaryDuration, primaryStyle, primaryPlacement, tracks);
        case MultiDeviceLayout::angledPair: angledPair(primaryStyle, primaryPlacement, tracks); break;
        case MultiDeviceLayout::sideBySide: sideBySide(primaryStyle, primaryPlacement, tracks); break;
        case MultiDeviceLayout::heroAndSupport: heroAndSupport(primaryStyle, primaryPlacement, tracks); break;
        case MultiDeviceLayout::fan: fan(primaryStyle, primaryPlacement, tracks); break;
        case MultiDeviceLayout::ecosystemDesk: ecosystemDesk(primaryStyle, primaryPlacement, tracks); break;
    }
    // Every arrangement but the sequence shows all devices together, moving as one.
    for (DeviceTrack& t : tracks) {
        t.pitchDeg = 0;
        t.linked = true;
        t.start = 0;
        t.enter = std::nullopt;
        t.leave = std::nullopt;
    }
    return std::nullopt;
}

std::optional<Transition> handoffTransition(std::optional<double> primaryVisibleEnd, double trimStart,
                                            double trimEnd) {
    if (!primaryVisibleEnd) return std::nullopt;
    const double end = *primaryVisibleEnd;
    if (!(trimStart < end && end < trimEnd - 0.01)) return std::nullopt;
    return Transition{end - trimStart, TransitionKind::slide, 1.2};
}

}  // namespace MultiDeviceLayouts

}  // namespace ostrel
