#include "engine/plate/PlateParams.h"

#include <algorithm>

#include "engine/util/Num.h"

namespace engine::plate {

PlateParams room_params(const Vec4& view) {
    PlateParams p;
    p.view = view;
    return p;
}

PlateParams screen_params(const Homography& h, const ScreenInputs& s) {
    PlateParams p;
    p.h0 = {h[0], h[1], h[2], 0.0f};
    p.h1 = {h[3], h[4], h[5], 0.0f};
    p.h2 = {h[6], h[7], 1.0f, 0.0f};
    p.slot = {static_cast<float>(s.index), static_cast<float>(std::min(s.count, kScreenSlots)),
              num::fmax(s.aspect, 0.001f), static_cast<float>(s.quarter_turns % 4)};
    p.light = {num::fmax(s.brightness, 0.0f), num::fmax(s.spill_gain, 0.0f), s.glow ? 1.0f : 0.0f, 0.0f};
    p.view = s.view;
    p.crop = s.crop;
    return p;
}

}  // namespace engine::plate
