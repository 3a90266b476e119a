#pragma once
// Painters of shaded device parts, each drawn pixel by pixel on a Canvas in
// design units: the metal rim round a body, buttons, a camera lens, a crown.
#include "engine/frames/Canvas.h"

namespace engine::frames {

// The metal band `band` units wide along the inside of the outline, then a
// dark inner band `inner` + 1 units wide when `inner` > 0 (with `inner` = 0
// the metal band ends in an anti-aliased edge).
void rim(Canvas& canvas, const RoundRect& shape, const Finish& finish, const RimProfile& profile,
         float band, float inner);

// A button standing `depth` units above the top edge line y = edge_y, x0 to x1.
void top_button(Canvas& canvas, const Finish& finish, float edge_y, float x0, float x1, float depth);

// A button standing `depth` units out of the side edge x = edge_x, y0 to y1;
// a direction below 0 is the left edge, else the right edge.
void side_button(Canvas& canvas, const Finish& finish, float edge_x, float direction, float y0, float y1,
                 float depth);

// A camera lens with its soft dark surround.
void lens(Canvas& canvas, float cx, float cy, float radius);

// A watch crown filling the shape, with ridges every `period` units along y
// whose brightness swings between `low` and `high`.
void crown(Canvas& canvas, const RoundRect& shape, const Finish& finish, float period, float low, float high);

}  // namespace engine::frames
