#version 450
#include "screen.glsl"

layout(location = 0) out vec4 o_color;

void main() {
    vec3 c = screen_color(v_world, v_normal);
    float alpha = reflection_alpha(v_world.y);
    if (alpha <= 0.0) discard;
    o_color = vec4(c * alpha, alpha);
}
