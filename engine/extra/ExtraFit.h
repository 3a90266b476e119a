#pragma once
// The numbers of an extra device that need no GPU: the part of its recording
// its screen shows, when it is in the scene, and which recordings go where.
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/scene/PointQueries.h"

namespace engine::extra {

// Part of a picture: x, y, width, height as fractions of it.
using Crop = ScreenCrop;

// The screen aspect a device is built for: the recording's, at least 0.1.
float built_aspect(float recording_aspect);

// Narrows `crop` (of a recording of aspect a) to the middle part that fills a
// model screen of aspect m without distortion: the middle m/a of its width
// when a > m, else the middle a/m of its height. For every device, the
// primary as the extra ones.
Crop fit_crop(Crop crop, float a, float m);

// Live from start - 0.0001 to max(end, start + 0.01) + 0.0001, seconds.
bool is_live(double start, double end, double t);

// What the per-frame choice needs to know of one device.
struct Presence {
    bool face_cam = false;
    double start = 0.0;
    double end = 0.0;
};

// Per device, whether its screen shows its recording at t: the device is
// live, has no face cam, and its picture slot exists and holds a picture.
std::vector<bool> screen_video_at(std::span<const Presence> devices, const std::vector<bool>& slot_has_picture,
                                  double t);

// The devices shown as a face-cam bubble at t (live, with a picture), in order.
std::vector<size_t> face_cams_at(std::span<const Presence> devices, const std::vector<bool>& slot_has_picture,
                                 double t);

}  // namespace engine::extra
