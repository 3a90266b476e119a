#version 450
#extension GL_EXT_samplerless_texture_functions : require
// The triangles the four samples of each pixel show (fs_body_id), side by
// side, for the host to read.
layout(set = 0, binding = 0) uniform texture2DMS ids;

layout(location = 0) flat in ivec2 v_corner;

layout(location = 0) out vec4 o_ids;

float id_at(ivec2 p, int sample_index) {
    vec2 digits = texelFetch(ids, p, sample_index).rg;
    return digits.x + 2048.0 * digits.y;
}

void main() {
    ivec2 p = v_corner + ivec2(gl_FragCoord.xy);
    o_ids = vec4(id_at(p, 0), id_at(p, 1), id_at(p, 2), id_at(p, 3));
}
