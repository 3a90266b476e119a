#version 450
// A device picture, or its mirror image in the floor. Its clear screen hole
// writes nothing (no depth either), so the screen drawn behind shows through.
#include "device.glsl"
#include "overlay_params.glsl"

layout(location = 0) out vec4 o_color;

void main() {
    vec4 c = texture(sampler2D(ov_tex, ov_samp), v_uv);
    if (c.a < 0.004) discard;
    if (ov.half_size.y > 0.5) {
        float alpha = reflection_alpha(v_world.y);
        if (alpha <= 0.0) discard;
        c *= alpha;
    }
    o_color = c;
}
