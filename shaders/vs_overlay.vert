#version 450
// One piece of an overlay layer: a quad flat on the frame, or placed in the
// scene, turned clockwise on screen.
#include "common.glsl"
#include "overlay_params.glsl"

layout(location = 0) out vec2 v_uv;

const vec2 CORNERS[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, -1.0), vec2(1.0, 1.0),
                                vec2(-1.0, 1.0));

void main() {
    vec2 corner = CORNERS[gl_VertexIndex];
    vec2 local = corner * ov.half_size.xy;
    float c = ov.texel.z, s = ov.texel.w;
    vec2 turned = vec2(local.x * c + local.y * s, -local.x * s + local.y * c);
    if (ov.center.w > 0.5) {
        gl_Position = g.view_proj * vec4(ov.center.xyz + vec3(turned, 0.0), 1.0);
    } else {
        gl_Position = vec4(ov.center.xy + vec2(turned.x / out_aspect(), turned.y), 0.0, 1.0);
    }
    v_uv = ov.uv.xy + vec2(corner.x / 2.0 + 0.5, 0.5 - corner.y / 2.0) * ov.uv.zw;
}
