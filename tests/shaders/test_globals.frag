#version 450
// Test stage: texel x of a 121 x 1 target gets the x-th vec4 of the
// uniform block, each read by its name, in the block's order.
#include "globals.glsl"

layout(location = 0) out vec4 o_slot;

vec4 slot(int i) {
    if (i < 4) return g.view_proj[i];
    if (i < 8) return g.model[i - 4];
    const vec4 plain[10] = vec4[10](g.cam_pos, g.light_dir, g.bg_top, g.bg_bottom, g.screen_uv, g.phone, g.shadow,
                                    g.resolution, g.bg_params, g.style);
    if (i < 18) return plain[i - 8];
    if (i < 22) return g.mirror[i - 18];
    if (i == 22) return g.refl;
    if (i < 39) return g.touches[i - 23];
    if (i < 71) return g.censor[i - 39];
    const vec4 touch[4] = vec4[4](g.censor_params, g.touch_params, g.ripple_color, g.env);
    if (i < 75) return touch[i - 71];
    if (i < 79) return g.inv_view_proj[i - 75];
    if (i < 83) return g.inv_model[i - 79];
    const vec4 look[13] = vec4[13](g.dof, g.bloom, g.post, g.pattern, g.pattern_color, g.bg_video, g.clay,
                                   g.shadow_tint, g.device_glow, g.shadow_geo, g.pointer, g.laptop, g.laptop_hinge);
    if (i < 96) return look[i - 83];
    if (i < 98) return g.highlight[i - 96];
    if (i < 100) return g.highlight_fx[i - 98];
    if (i < 102) return g.highlight_color[i - 100];
    const vec4 scene[10] = vec4[10](g.bg_motion, g.bg_view, g.face, g.face_style, g.face_ring, g.bg_grad,
                                    g.bg_blend_color, g.lid, g.lid_slide, g.env_bg);
    if (i < 112) return scene[i - 102];
    if (i < 116) return g.stage_model[i - 112];
    if (i == 116) return g.stage;
    return g.light_vp[i - 117];
}

void main() { o_slot = slot(int(gl_FragCoord.x)); }
