#version 450
// The face-cam bubble: a square about its centre, with room round it for
// its shadow.
#include "common.glsl"

layout(location = 0) out vec2 v_p;

const vec2 CORNERS[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, -1.0), vec2(1.0, 1.0),
                                vec2(-1.0, 1.0));

void main() {
    vec2 c = CORNERS[gl_VertexIndex] * 1.3;
    float r = g.face.z;
    vec2 centre = vec2(2.0 * g.face.x - 1.0, 1.0 - 2.0 * g.face.y);
    gl_Position = vec4(centre + vec2(c.x * r / out_aspect(), c.y * r), 0.0, 1.0);
    v_p = c;
}
