// The half-size lens blur at the frame's size: the sharp picture where
// nothing near is blurred by a pixel or more. A pixel the half-size pass
// drew takes its disc from there; one between takes the mean of the two or
// four drawn around it where all of them lie on a surface at about its own
// distance and it is blurred by a pixel or more, and draws its own disc
// otherwise (the edges of a device, what is in focus beside a blur), so only
// the blurred insides of surfaces are filled in between.
// Needs dof_disc.glsl first.

layout(set = 2, binding = 0) uniform texture2D half_blur;

vec4 blurred_at(ivec2 p) {
    if (g.dof.x < 0.5 || sharp_around(p)) return first_at(p);
    ivec2 h = p / 2;
    ivec2 odd = p - h * 2;
    if (odd == ivec2(0)) return texelFetch(half_blur, h, 0);
    vec4 own = second_at(p);
    bool between = own.r >= 1.0;
    vec4 acc = vec4(0.0);
    float n = 0.0;
    for (int y = 0; y <= odd.y; ++y) {
        for (int x = 0; x <= odd.x; ++x) {
            ivec2 j = h + ivec2(x, y);
            between = between && abs(second_at(j * 2).g - own.g) <= 0.05 * own.g;
            acc += texelFetch(half_blur, clamp(j, ivec2(0), textureSize(half_blur, 0) - 1), 0);
            n += 1.0;
        }
    }
    return between ? acc / n : disc_blur(p);
}
