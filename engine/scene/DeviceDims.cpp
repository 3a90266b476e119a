#include "engine/scene/DeviceDims.h"

#include "engine/util/Num.h"

namespace engine {

using num::fmax;
using num::fmin;

mesh::PhoneDims screen_only_dims(float aspect, float screen_corner) {
    // Bounded both ways: an infinite aspect would make a slab of infinite width.
    const float a = num::clamp(aspect, 0.05f, 20.0f);
    return mesh::PhoneDims::flat_screen(a, fmax(fmin(fmax(screen_corner, 0.0f), 0.5f) * 2.0f * fmin(a, 1.0f), 0.002f));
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
