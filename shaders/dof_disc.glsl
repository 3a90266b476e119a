// The lens blur's disc at one pixel: the exact blur's and, for the cheap
// frames' half-size blur, its passes'.
#ifndef DOF_DISC_GLSL
#define DOF_DISC_GLSL

#include "post.glsl"

// fs_dof, the exact blur, defines DOF_EXACT: its 64 taps written out from a
// table and read from one packed texel each. The cheaper blurs' passes are
// made without them, as small as before.

// 1: the 64 taps found in a loop as fewer are, each reading the colour and
// the circles of confusion apart (for tests: the same picture).
layout(constant_id = 0) const int DOF_LOOP = 0;

#ifdef DOF_EXACT
// fs_dof_pack's colour and circle of confusion a pixel.
layout(set = 2, binding = 0) uniform utexture2D dof_packed;
#endif

// The circle of confusion and the colour at q.
void dof_tap_at(ivec2 q, out vec2 coc, out vec4 colour) {
#ifdef DOF_EXACT
    if (DOF_LOOP == 0) {
        uvec4 t = texelFetch(dof_packed, clamp(q, ivec2(0), textureSize(dof_packed, 0) - 1), 0);
        colour = vec4(unpackHalf2x16(t.x), unpackHalf2x16(t.y));
        coc = uintBitsToFloat(t.zw);
        return;
    }
#endif
    coc = second_at(q).rg;
    colour = first_at(q);
}

// The circles of confusion at p: the exact blur reads them packed too, so
// that its target may lie over theirs once they are packed.
vec2 dof_centre_at(ivec2 p) {
#ifdef DOF_EXACT
    if (DOF_LOOP == 0) return uintBitsToFloat(texelFetch(dof_packed, p, 0).zw);
#endif
    return second_at(p).rg;
}

// Nothing near p blurred by a pixel or more, in a blur that reaches two
// pixels or more elsewhere: the disc would only soften the sharp picture a
// little, which a cheap frame leaves out.
bool sharp_around(ivec2 p) { return g.dof.x >= 1.5 && second_at(p).r < 0.5 && third_at(p / 8).r < 1.0; }

// The 64 taps' directions, T(i, cos, sin) of the golden angle times i, as
// the software renderer's sine and cosine give them: a tap lands on the pixel
// it would land on if each were found in turn (test_disc_taps.frag checks).
#define DOF_DISC_64(T) \
    T(0, 1, 0) T(1, -0.737368822, 0.675490379) T(2, 0.0874255523, -0.996171057) T(3, 0.608439267, 0.79360044) \
    T(4, -0.984713554, -0.17418161) T(5, 0.843755186, -0.536728203) T(6, -0.259603322, 0.965715349) \
    T(7, -0.460907787, -0.887448013) T(8, 0.939321518, 0.343037963) T(9, -0.924345374, 0.381556928) \
    T(10, 0.423845619, -0.90573442) T(11, 0.29928413, 0.954164028) T(12, -0.865212202, -0.501405835) \
    T(13, 0.976675391, -0.214721262) T(14, -0.575128019, 0.818063438) T(15, -0.128512263, -0.991707921) \
    T(16, 0.764649868, 0.644445896) T(17, -0.999145985, 0.0413191058) T(18, 0.708828628, -0.705380738) \
    T(19, -0.0461904667, 0.99893266) T(20, -0.640709758, -0.767783165) T(21, 0.991069496, 0.133346319) \
    T(22, -0.820858002, 0.571132302) T(23, 0.219481006, -0.975616753) T(24, 0.497184396, 0.867644906) \
    T(25, -0.952693939, -0.303931266) T(26, 0.907789588, -0.419425935) T(27, -0.386057764, 0.922474623) \
    T(28, -0.338455528, -0.940982401) T(29, 0.885190964, 0.465227842) T(30, -0.966969192, 0.254893243) \
    T(31, 0.540835202, -0.841128588) T(32, 0.169378981, 0.985551) T(33, -0.790624857, -0.612300932) \
    T(34, 0.996585488, -0.0825676322) T(35, -0.679077566, 0.734066486) T(36, 0.0048760185, -0.999988139) \
    T(37, 0.671886742, 0.740653932) T(38, -0.995732903, -0.092282325) T(39, 0.79655838, -0.604561687) \
    T(40, -0.178981945, 0.983852386) T(41, -0.5326069, -0.84636271) T(42, 0.964437544, 0.264310926) \
    T(43, -0.88968575, 0.456573397) T(44, 0.347615808, -0.937637031) T(45, 0.377043515, 0.926195562) \
    T(46, -0.903656185, -0.428258687) T(47, 0.9556126, -0.294626206) T(48, -0.505615413, 0.862758994) \
    T(49, -0.209960148, -0.977709949) T(50, 0.815251589, 0.579106987) T(51, -0.992322266, 0.123678923) \
    T(52, 0.648163795, -0.761500955) T(53, 0.0364505723, 0.999335468) T(54, -0.701918781, -0.712256968) \
    T(55, 0.998695731, 0.0510569215) T(56, -0.77089572, 0.636961401) T(57, 0.138173416, -0.990408063) \
    T(58, 0.567126155, 0.823630929) T(59, -0.974535823, -0.224231794) T(60, 0.870058894, -0.492947847) \
    T(61, -0.308573008, 0.951200664) T(62, -0.414994568, -0.909823895) T(63, 0.920581222, 0.39055118)

// The tap `dist` along `dir` from p, weighed by how far the blur where it
// lands reaches, a farther tap no farther than the centre's.
#define DOF_TAP(dist, dir) \
    { \
        float r = dist; \
        ivec2 q = p + ivec2(round((dir) * r)); \
        vec2 tap; \
        vec4 colour; \
        dof_tap_at(q, tap, colour); \
        float reach = tap.x; \
        if (tap.y > centre.g + 0.01) reach = min(reach, centre.r); \
        float w = clamp(reach - r + 1.0, 0.0, 1.0); \
        acc += colour * w; \
        total += w; \
    }

vec4 disc_blur(ivec2 p) {
    vec2 centre = dof_centre_at(p);
    float R = g.dof.x;
    // Fewer taps weigh the centre as much against them as 64 would.
    float disc = g.dof.w >= 2.0 ? min(g.dof.w, 64.0) : 64.0;
    float total = disc / 64.0;
    vec4 acc = first_at(p) * total;
    // Taps lie farther out as i grows, and a tap at r weighs nothing once no
    // blur it can land on reaches r - 1: past the largest near this pixel's
    // block, the rest would add nothing.
    float most = third_at(p / 8).r;
    int taps = int(min(disc * ((most + 1.0) / R) * ((most + 1.0) / R), disc - 2.0)) + 2;
#ifdef DOF_EXACT
    if (disc == 64.0 && DOF_LOOP == 0) {
        // Each tap's distance and direction folded in: no sine, cosine or
        // root a tap.
#define DOF_TAP_64(i, x, y) \
    if (i < taps) DOF_TAP(R * sqrt((float(i) + 0.5) / 64.0), vec2(x, y))
        DOF_DISC_64(DOF_TAP_64)
#undef DOF_TAP_64
        return acc / total;
    }
#endif
    for (int i = 0; i < taps; ++i) {
        float a = GOLDEN_ANGLE * float(i);
        DOF_TAP(R * sqrt((float(i) + 0.5) / disc), vec2(cos(a), sin(a)))
    }
    return acc / total;
}

#endif
