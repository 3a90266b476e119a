#include "engine/scene/DeviceDims.h"

#include "engine/util/Num.h"

namespace engine {

using num::fmax;
using num::fmin;

mesh::PhoneDims screen_only_dims(float aspect, float screen_corner) {
    const float a = fmax(aspect, 0.05f);
    mesh::PhoneDims d;
    d.half_w = a;
    d.half_h = 1;
    d.corner_r = fmax(fmin(fmax(screen_corner, 0.0f), 0.5f) * 2.0f * fmin(a, 1.0f), 0.002f);
    d.half_depth = 0.004f;
    d.edge_r = fmin(d.corner_r, 0.0015f);
    d.bezel = 0;
    d.screen_half_w = a;
    d.screen_half_h = 1;
    d.screen_z = 0.0048f;
    d.scale = 1;
    d.centre_y = 0;
    d.flat = true;
    d.size = DeviceSize::pro;
    return d;
}

mesh::PhoneDims style_dims(const Style& style, float screen_aspect) {
    if (style.screen_only) return screen_only_dims(screen_aspect, style.screen_corner);
    if (style.device_size != DeviceSize::duo) {
        const float corner = 0.05f + 0.2f * num::clamp(style.corner_radius, 0.0f, 1.0f);
        return mesh::PhoneDims::for_device(style.flat, style.device_size, screen_aspect, corner);
    }
    return mesh::PhoneDims::for_duo(duo::state_at(style.foldcast, {}, style.duo_fold_deg, 0.0), style.flat);
}

}  // namespace engine
