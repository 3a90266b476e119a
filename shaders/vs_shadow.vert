#version 450
// The quad under or behind the device that its shadow or light pool is drawn
// on: laid on the floor, under a laptop's base, or cast onto a wall.
#include "globals.glsl"

// Fixed when the engine knows where the shadow lies (Variants.h), else -1:
// read per vertex. A software driver builds a shader anew for every draw whose
// branches hang on uniforms alone, and keeps each copy as long as the pipeline.
// Place: 0 cast onto the wall behind, 1 on the floor, 2 under a laptop's base.
layout(constant_id = 0) const int SHADOW_PLACE = -1;
layout(constant_id = 1) const int SHADOW_SIDE = -1;  // on the floor, the device on its side: 0 or 1
// 1: at the far plane, so that a depth test leaves the devices drawn before it
// and lays the shadow on the backdrop alone.
layout(constant_id = 2) const int SHADOW_FAR = 0;

layout(location = 0) out vec2 v_local;

const vec2 CORNERS[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, -1.0), vec2(1.0, 1.0),
                                vec2(-1.0, 1.0));

void main() {
    vec2 half_size = g.phone.xy;
    vec2 local = CORNERS[gl_VertexIndex] * (half_size + SHADOW_MARGIN) + vec2(0.0, g.refl.w);
    vec3 world = (g.model * vec4(local, 0.0, 1.0)).xyz;
    vec3 origin = g.model[3].xyz;
    bool on_floor = SHADOW_PLACE >= 0 ? SHADOW_PLACE >= 1 : g.shadow_geo.x > 0.5;
    if (SHADOW_PLACE >= 0 ? SHADOW_PLACE == 2 : on_floor && g.laptop_hinge.z > 0.5) {
        // Under a laptop's base, in the lid's space.
        vec3 dir = vec3(0.0, -g.laptop.x, g.laptop.y);
        vec3 up = vec3(0.0, g.laptop.y, g.laptop.x);
        float s = (local.y / half_size.y * 0.5 + 0.5) * g.laptop.z;
        vec3 p = vec3(local.x, g.laptop_hinge.x, g.laptop_hinge.y) + dir * s - up * (g.laptop.w + 0.004);
        world = (g.model * vec4(p, 1.0)).xyz;
    } else if (on_floor) {
        float depth = g.shadow_geo.z;
        float across = local.x;
        float along = (local.y - g.refl.w) / (half_size.y + 1.5);
        if (SHADOW_SIDE >= 0 ? SHADOW_SIDE == 1 : g.shadow_geo.w > 0.5) {
            across = local.y - g.refl.w;
            along = local.x / (half_size.x + 1.5);
        }
        world = vec3(origin.x + across - g.light_dir.x * depth * 0.5, g.shadow_geo.y, origin.z + along * depth * 1.6);
    } else {
        // Cast back along the light onto the wall behind, never forward.
        float lz = g.light_dir.z;
        float t = abs(lz) > 1e-6 ? max((world.z - g.phone.w) / lz, 0.0) : 0.0;
        world -= g.light_dir.xyz * t;
    }
    gl_Position = g.view_proj * vec4(world, 1.0);
    if (SHADOW_FAR == 1) gl_Position.z = gl_Position.w;
    v_local = local;
}
