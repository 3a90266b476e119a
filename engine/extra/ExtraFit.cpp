#include "engine/extra/ExtraFit.h"

#include "engine/util/Num.h"

namespace engine::extra {

namespace {

bool has_picture(const std::vector<bool>& slots, size_t j) { return j < slots.size() && slots[j]; }

}  // namespace

float built_aspect(float recording_aspect) { return num::fmax(recording_aspect, 0.1f); }

Crop fit_crop(Crop crop, float a, float m) {
    if (a > m) {
        crop.x += crop.w * (1 - m / a) / 2;
        crop.w = crop.w * m / a;
    } else {
        crop.y += crop.h * (1 - a / m) / 2;
        crop.h = crop.h * a / m;
    }
    return crop;
}

bool is_live(double start, double end, double t) {
    return start - 0.0001 <= t && t <= num::fmax(end, start + 0.01) + 0.0001;
}

std::vector<bool> screen_video_at(std::span<const Presence> devices, const std::vector<bool>& slot_has_picture,
                                  double t) {
    std::vector<bool> out(devices.size(), false);
    for (size_t j = 0; j < devices.size(); ++j) {
        const Presence& d = devices[j];
        out[j] = has_picture(slot_has_picture, j) && !d.face_cam && is_live(d.start, d.end, t);
    }
    return out;
}

std::vector<size_t> face_cams_at(std::span<const Presence> devices, const std::vector<bool>& slot_has_picture,
                                 double t) {
    std::vector<size_t> out;
    for (size_t j = 0; j < devices.size(); ++j) {
        const Presence& d = devices[j];
        if (d.face_cam && has_picture(slot_has_picture, j) && is_live(d.start, d.end, t)) out.push_back(j);
    }
    return out;
}

}  // namespace engine::extra
