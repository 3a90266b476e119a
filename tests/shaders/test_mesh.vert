#version 450
// Test-only: positions in clip space (y up) moved by a uniform offset, with a
// colour per vertex.
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(set = 0, binding = 0) uniform Params {
    vec4 offset;
} params;
layout(location = 0) out vec4 v_color;

void main() {
    v_color = a_color;
    gl_Position = vec4(a_position + params.offset.xyz, 1.0);
}
