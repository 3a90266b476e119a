#version 450
// The body's mirror image in a glossy floor, fading with depth below it.
#include "device.glsl"

layout(location = 0) out vec4 o_color;

void main() {
    vec3 c = phone_color(v_world, v_normal);
    float alpha = reflection_alpha(v_world.y);
    if (alpha <= 0.0) discard;
    o_color = vec4(shoulder(c) * alpha, alpha);
}
