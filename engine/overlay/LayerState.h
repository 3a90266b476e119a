#pragma once
// The animated state of an overlay layer or of one of its pieces at a time.
namespace engine::overlay {

struct LayerState {
    float opacity = 1.0f;    // multiplies colour and alpha
    float shift_x = 0.0f;    // frame widths, positive to the right
    float shift_y = 0.0f;    // frame heights, positive downwards
    float scale = 1.0f;
    float stretch_x = 1.0f;
    float stretch_y = 1.0f;
    float turn = 0.0f;       // radians, clockwise on screen
    float blur = 0.0f;       // disc radius in picture texels
    float reveal = 2.0f;     // uncovered share of the width from the left; 2 = all

    bool operator==(const LayerState&) const = default;
};

}  // namespace engine::overlay
