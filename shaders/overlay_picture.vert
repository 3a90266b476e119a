#version 450
// One overlay piece as two triangles: the corners scaled to the piece's half
// size, turned clockwise by the piece's turn and placed at its centre, flat
// on the frame or on the overlay plane in the scene.
layout(set = 0, binding = 0) uniform Frame {
    mat4 view_proj;
    vec4 output_size;  // width, height in pixels
} frame;
layout(set = 1, binding = 2) uniform OverlayParams {
    vec4 center;  // flat: NDC; scene: world, w = 1
    vec4 half_size;
    vec4 fx;      // opacity, blur (texels), reveal
    vec4 texel;   // 1 / width, 1 / height, cos, sin of the turn
    vec4 uv;      // the piece's box in the picture
} ov;

layout(location = 0) out vec2 v_uv;

const vec2 kCorners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1), vec2(-1, 1));

void main() {
    vec2 corner = kCorners[gl_VertexIndex];
    vec2 local = corner * ov.half_size.xy;
    float c = ov.texel.z;
    float s = ov.texel.w;
    // Clockwise on screen with y up.
    vec2 turned = vec2(local.x * c + local.y * s, -local.x * s + local.y * c);
    if (ov.center.w > 0.5) {
        gl_Position = frame.view_proj * vec4(ov.center.xyz + vec3(turned, 0.0), 1.0);
    } else {
        float aspect = frame.output_size.x / max(frame.output_size.y, 1.0);
        gl_Position = vec4(ov.center.xy + vec2(turned.x / aspect, turned.y), 0.0, 1.0);
    }
    v_uv = ov.uv.xy + vec2(corner.x * 0.5 + 0.5, 0.5 - corner.y * 0.5) * ov.uv.zw;
}
