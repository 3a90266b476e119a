#include "engine/geometry/PhoneDims.h"

#include "engine/util/Num.h"

namespace engine::mesh {
namespace {

using num::fmax;
using num::fmin;

// Millimetre measures of the Android sizes: corner, bezel, half depth, edge.
struct AndroidMeasures {
    float corner, bezel, half_depth, edge;
};

float tall_scale(DeviceSize size) {
    switch (size) {
        case DeviceSize::proMax: return 0.9179927f;
        case DeviceSize::android: return 0.98167539f;
        case DeviceSize::pixelXl: return 0.92137593f;
        case DeviceSize::galaxy: return 0.91687036f;
        default: return 1.0f;
    }
}

AndroidMeasures android_measures(DeviceSize size) {
    switch (size) {
        case DeviceSize::galaxy: return {5.75f, 2.5f, 3.95f, 0.6f};
        case DeviceSize::pixelXl: return {8.8f, 2.9f, 4.25f, 1.35f};
        default: return {8.8f, 2.9f, 4.3f, 1.35f};
    }
}

void phone_or_tablet(PhoneDims& d, float aspect, float corner) {
    const float a = num::clamp(aspect, 1.0f / PHONE_ASPECT_LIMIT, PHONE_ASPECT_LIMIT);
    const bool tall = fmax(a, 1.0f / a) >= TALL_SCREEN;
    if (tall && !d.flat) {
        const float sc = tall_scale(d.size);
        d.scale = sc;
        if (d.size == DeviceSize::pro || d.size == DeviceSize::proMax) {
            d.bezel = 0.0355f * sc;
            d.corner_r = fmax(corner * sc, d.bezel + 0.006f);
            d.half_depth = 0.05833f * sc;
            d.edge_r = 0.014f * sc;
        } else {
            const AndroidMeasures mm = android_measures(d.size);
            auto units = [sc](float m) { return m / 75.0f * sc; };
            d.bezel = units(mm.bezel);
            d.corner_r = fmax(units(mm.corner), d.bezel + 0.006f);
            d.half_depth = units(mm.half_depth);
            d.edge_r = units(mm.edge);
        }
        d.screen_half_h = 1.0f - d.bezel;
        d.screen_half_w = a * d.screen_half_h;
        d.screen_z = d.half_depth + 0.0018f;
    } else if (tall) {
        d.bezel = 0.042f;
        d.screen_half_h = 0.958f;
        d.screen_half_w = 0.958f * a;
        d.corner_r = fmax(corner, 0.048f);
        d.half_depth = 0.008f;
        d.edge_r = 0.004f;
        d.screen_z = 0.0088f;
    } else if (!d.flat) {
        d.bezel = 0.066f;
        d.screen_half_h = 0.934f;
        d.screen_half_w = 0.934f * a;
        d.corner_r = fmax(0.71f * corner, 0.072f);
        d.half_depth = 0.0212f;
        d.edge_r = 0.007f;
        d.screen_z = 0.023f;
    } else {
        d.bezel = 0.05f;
        d.screen_half_h = 0.95f;
        d.screen_half_w = 0.95f * a;
        d.corner_r = fmax(0.52f * corner, 0.056f);
        d.half_depth = 0.008f;
        d.edge_r = 0.004f;
        d.screen_z = 0.0088f;
    }
    d.half_w = d.screen_half_w + d.bezel;
}

// The lid's half height is 106 mm; these are millimetres over 106.
void laptop_dims(PhoneDims& d, float aspect) {
    d.screen_half_w = num::clamp(aspect, 0.3f, LAPTOP_ASPECT_LIMIT) * 0.9528302f;
    d.screen_half_h = 0.9528302f;
    d.bezel = 0.04716981f;
    d.corner_r = 0.084905662f;
    d.half_depth = 0.021698114f;
    d.edge_r = 0.011320755f;
    d.screen_z = 0.022498114f;
    d.half_w = d.screen_half_w + d.bezel;
    if (!d.flat) d.laptop = LaptopBase{-1.0566038f, -0.035849057f, 2.0849056f, 0.089622647f, 0.19198622f};
}

void watch_dims(PhoneDims& d, float aspect) {
    const float a = num::clamp(aspect, 0.3f, WATCH_ASPECT_LIMIT);
    if (d.flat) {
        d.screen_half_w = a * 0.93f;
        d.screen_half_h = 0.93f;
        d.bezel = 0.07f;
        d.half_w = d.screen_half_w + d.bezel;
        d.corner_r = 0.52f * d.half_w;
        d.half_depth = 0.008f;
        d.edge_r = 0.004f;
        d.screen_z = 0.0088f;
        return;
    }
    const bool ultra = d.size == DeviceSize::watchUltra;
    const float b = ultra ? 0.12285714f : 0.09130435f;
    const float c = ultra ? 0.24f : 0.26173913f;
    d.screen_half_h = 0.7f - b;
    d.screen_half_w = a * (0.7f - b);
    d.half_w = d.screen_half_w + b;
    d.corner_r = 0.75f * d.half_w;
    d.bezel = d.corner_r - fmin(c, 0.9f * d.screen_half_w);
    d.half_depth = ultra ? 0.17142858f : 0.14760868f;
    d.edge_r = ultra ? 0.085714288f : 0.09130435f;
    d.screen_z = ultra ? 0.18794286f : 0.14840868f;
}

// The display's whole height, stand included, is 2.
void display_dims(PhoneDims& d, float aspect) {
    const float a = num::clamp(aspect, 0.4f, 3.2f);
    const bool xdr = d.size == DeviceSize::monitorXdr;
    const float sh = xdr ? 0.6316384f : 0.70292884f;
    d.screen_half_w = sh * a;
    d.screen_half_h = sh;
    d.bezel = xdr ? 0.05009416f : 0.054393303f;
    d.corner_r = xdr ? 0.013182674f : 0.013389121f;
    d.half_depth = xdr ? 0.042184558f : 0.035146441f;
    d.edge_r = xdr ? 0.0022598871f : 0.0041841003f;
    d.screen_z = xdr ? 0.045574389f : 0.038912132f;
    d.half_w = d.screen_half_w + d.bezel;
    if (!d.flat) d.centre_y = xdr ? -0.3182674f : -0.24267782f;
}

}  // namespace

PhoneDims PhoneDims::for_device(bool flat, DeviceSize size, float aspect, float corner) {
    if (size == DeviceSize::duo)
        return for_duo(duo::state_at(duo::Foldcast::open, {}, 180.0f, 0.0), flat);
    PhoneDims d;
    d.flat = flat;
    d.size = size;
    switch (size) {
        case DeviceSize::laptop: laptop_dims(d, aspect); break;
        case DeviceSize::watch:
        case DeviceSize::watchUltra: watch_dims(d, aspect); break;
        case DeviceSize::monitor:
        case DeviceSize::monitorXdr: display_dims(d, aspect); break;
        default: phone_or_tablet(d, aspect, corner); break;
    }
    return d;
}

PhoneDims PhoneDims::flat_screen(float aspect, float corner_r) {
    PhoneDims d;
    d.half_w = aspect;
    d.half_h = 1;
    d.corner_r = corner_r;
    d.half_depth = 0.004f;
    d.edge_r = std::fmin(corner_r, 0.0015f);
    d.bezel = 0;
    d.screen_half_w = aspect;
    d.screen_half_h = 1;
    d.screen_z = 0.0048f;
    d.scale = 1;
    d.centre_y = 0;
    d.flat = true;
    d.size = DeviceSize::pro;
    return d;
}

PhoneDims PhoneDims::for_duo(const duo::FoldState& state, bool flat) {
    const Vec3 half = state.half;
    const float e = 0.32f * fmax(half.z - 0.12f, 0.0f);
    PhoneDims d;
    d.half_w = fmax(half.x + 0.45f * e, 0.45f);
    d.half_h = fmax(half.y + e, 0.45f);
    d.half_depth = fmax(half.z, 0.04414261f);
    d.corner_r = 0.17826825f;
    d.edge_r = 0.025466893f;
    d.bezel = 0.050933786f;
    d.screen_half_w = 1.3463497f;
    d.screen_half_h = 0.94906622f;
    d.screen_z = d.half_depth + 0.001f;
    d.flat = flat;
    d.size = DeviceSize::duo;
    return d;
}

float screen_elongation(const PhoneDims& dims) {
    const float r = dims.screen_half_w / dims.screen_half_h;
    return fmax(r, 1.0f / r);
}

}  // namespace engine::mesh
