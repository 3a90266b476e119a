#version 450
// A device drawn as a picture: a quad over the picture's rectangle in device
// space, placed by the device's model, or by its floor mirror.
#define VERTEX_STAGE
#include "globals.glsl"
#include "mesh_io.glsl"
#include "overlay_params.glsl"

const vec2 CORNERS[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 0.0), vec2(1.0, 1.0),
                                vec2(0.0, 1.0));

void main() {
    vec2 c = CORNERS[gl_VertexIndex];
    vec4 rect = ov.center;  // left, bottom, right, top
    vec4 local = vec4(mix(rect.x, rect.z, c.x), mix(rect.y, rect.w, c.y), ov.half_size.x, 1.0);
    vec4 world = (ov.half_size.y > 0.5 ? g.mirror : g.model) * local;
    gl_Position = g.view_proj * world;
    v_world = world.xyz;
    v_uv = vec2(c.x, 1.0 - c.y);
}
