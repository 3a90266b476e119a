#pragma once
// Drawing of the built-in device frames: the body, rim, buttons, camera and
// sensors of a model in one of its colours, as premultiplied RGBA bytes whose
// outside and screen hole are transparent.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/frames/FrameModel.h"

namespace engine::frames {

struct FramePicture {
    std::vector<uint8_t> rgba;  // width x height x 4 bytes, rows from the top
    std::array<float, 4> hole{};  // screen hole x, y, width, height in pixels
    uint32_t width = 0, height = 0;
    float corner = 0;  // screen corner radius in pixels
};

// Position of a display name in the model's colour list (exact comparison);
// 0, the model's default colour, when it is not there.
size_t color_index(FrameModel model, std::string_view color);

// Hole, size and corner are always those of `layout` for the same model and
// orientation. Pure: the same arguments always give the same bytes.
FramePicture draw(FrameModel model, std::string_view color, bool landscape);

}  // namespace engine::frames
