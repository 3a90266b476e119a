// The potted plant: a ribbed pot, soil, and five curved stems with four
// two-sided leaves each.
#include <algorithm>
#include <cmath>

#include "engine/stage/Primitives.h"
#include "engine/stage/Props.h"

namespace engine::stage {

namespace {

constexpr Vec3 UP{0, 1, 0};

void pot(Mesh& mesh, Vec3 pos, float s) {
    constexpr uint32_t SEGMENTS = 48;
    const LatheRing profile[] = {{0.17f, 0, 0.15f, -0.98f},       {0.19f, 0.025f, 0.96f, -0.26f},
                                 {0.245f, 0.2552f, 0.99f, 0.05f}, {0.225f, 0.425f, 0.96f, 0.26f},
                                 {0.2151f, 0.44f, 0.15f, 0.98f},  {0.203f, 0.422f, -0.98f, 0.15f},
                                 {0.193f, 0.34f, -1, 0}};
    const uint32_t base = mesh::next_index(mesh);
    for (size_t j = 0; j < std::size(profile); ++j) {
        const LatheRing& ring = profile[j];
        const bool ribbed = j >= 1 && j <= 3;  // the outer wall
        for (uint32_t i = 0; i < SEGMENTS; ++i) {
            const float t = 2.0f * mesh::PI * static_cast<float>(i) / static_cast<float>(SEGMENTS);
            const float ct = std::cos(t), st = std::sin(t);
            float r = ring.r * s;
            Vec3 n{ring.nr * ct, ring.ny, ring.nr * st};
            if (ribbed) {
                r += 0.007f * s * std::cos(16 * t);
                const float c = -2.5f * 0.007f * s * std::sin(16 * t);
                n = {ring.nr * ct - c * st, ring.ny, ring.nr * st + c * ct};
            }
            push_vertex(mesh, pos + Vec3{r * ct, ring.h * s, r * st}, mesh::normalize_or_zero(n), {},
                        paint(STAGE_PLANTER));
        }
    }
    push_grid(mesh, base, static_cast<uint32_t>(std::size(profile)), SEGMENTS, true, true);
}

struct Stem {
    Vec3 p0, p1, p2;
    float w;
};

struct Leaf {
    float t, yaw, pitch, length, width;
};

Vec3 bezier(const Vec3 p[3], float t) {
    const float u = 1 - t;
    return p[0] * (u * u) + p[1] * (2 * t * u) + p[2] * (t * t);
}

// A leaf blade: 6 stations along by 5 across, built twice, 0.0022 apart,
// each layer facing its own side.
void leaf(Mesh& mesh, Vec3 start, const Leaf& lf, float s) {
    const Vec3 across{std::cos(lf.yaw), 0, -std::sin(lf.yaw)};
    const Vec3 fwd{std::sin(lf.yaw), 0, std::cos(lf.yaw)};
    const Vec3 up = fwd * std::sin(lf.pitch) + UP * std::cos(lf.pitch);
    const Vec3 along = fwd * std::cos(lf.pitch) - UP * std::sin(lf.pitch);
    const float l = s * lf.length, w = s * lf.width;
    const auto point = [&](float n, float u) {
        // The sine is kept from dipping below 0 at the tip, where a fractional power would give NaN.
        const float half = w * (1 - 0.18f * n) * std::pow(std::fmax(std::sin(mesh::PI * n), 0.0f), 0.78f);
        const float lift = 0.1f * l * n - 0.24f * l * n * n;
        return start + along * (l * n) + across * (half * u) + up * (lift + 0.14f * half * std::fabs(u));
    };
    constexpr float U[5] = {-1, -0.5f, 0, 0.5f, 1};
    for (const float side : {1.0f, -1.0f}) {
        const uint32_t base = mesh::next_index(mesh);
        for (int k = 0; k <= 5; ++k) {
            const float n = static_cast<float>(k) / 5.0f;
            for (const float u : U) {
                const Vec3 dn = point(std::fmin(n + 0.02f, 1.0f), u) - point(std::fmax(n - 0.02f, 0.0f), u);
                const Vec3 du = point(n, std::fmin(u + 0.02f, 1.0f)) - point(n, std::fmax(u - 0.02f, -1.0f));
                Vec3 normal = mesh::normalize_or_zero(mesh::cross(dn, du));
                if (mesh::dot(normal, up) < 0) normal = -normal;
                if (mesh::dot(normal, normal) < 0.0001f) normal = up;
                push_vertex(mesh, point(n, u) + normal * (0.0022f * side), normal * side, {u * 0.5f + 0.5f, n},
                            paint(STAGE_FOLIAGE));
            }
        }
        push_grid(mesh, base, 6, 5, false, side > 0);
    }
}

}  // namespace

void add_botanical_planter(Mesh& mesh, Vec3 pos, float s) {
    pot(mesh, pos, s);
    push_disc_xz(mesh, pos + Vec3{0, 0.385f * s, 0}, 24, paint(STAGE_TRIM), 0.201f * s);

    static constexpr Stem STEMS[5] = {
        {{0, 0, 0}, {-0.04f, 0.48f, 0.03f}, {-0.08f, 0.98f, 0.08f}, 0.013f},
        {{-0.03f, 0, 0.02f}, {-0.18f, 0.36f, 0.12f}, {-0.34f, 0.72f, 0.24f}, 0.011f},
        {{0.04f, 0, -0.01f}, {0.2f, 0.42f, 0.04f}, {0.38f, 0.82f, 0.12f}, 0.011f},
        {{0.02f, 0, -0.04f}, {0.08f, 0.52f, -0.18f}, {0.16f, 1.04f, -0.32f}, 0.011f},
        {{-0.01f, 0, 0.04f}, {0.08f, 0.28f, 0.2f}, {0.18f, 0.54f, 0.36f}, 0.01f},
    };
    static constexpr Leaf LEAVES[5][4] = {
        {{0.46f, 0.4f, 0.42f, 0.3f, 0.12f}, {0.68f, 2.35f, 0.38f, 0.34f, 0.13f},
         {0.86f, -1.25f, 0.32f, 0.31f, 0.12f}, {1.0f, 0.95f, 0.24f, 0.26f, 0.1f}},
        {{0.45f, 2.6f, 0.48f, 0.32f, 0.13f}, {0.72f, 1.55f, 0.42f, 0.34f, 0.13f},
         {0.95f, 2.95f, 0.36f, 0.28f, 0.11f}, {0.6f, -2.1f, 0.5f, 0.26f, 0.1f}},
        {{0.48f, -0.35f, 0.44f, 0.33f, 0.13f}, {0.75f, 0.65f, 0.38f, 0.34f, 0.13f},
         {0.98f, -0.75f, 0.34f, 0.29f, 0.11f}, {0.62f, 1.4f, 0.46f, 0.26f, 0.1f}},
        {{0.5f, -1.8f, 0.38f, 0.34f, 0.13f}, {0.76f, -0.55f, 0.34f, 0.33f, 0.12f},
         {0.98f, 2.1f, 0.28f, 0.29f, 0.11f}, {0.64f, 0.85f, 0.4f, 0.27f, 0.1f}},
        {{0.48f, 0.85f, 0.56f, 0.3f, 0.12f}, {0.76f, -0.25f, 0.52f, 0.32f, 0.13f},
         {1.0f, 0.45f, 0.46f, 0.27f, 0.11f}, {0.62f, 1.95f, 0.58f, 0.25f, 0.1f}},
    };
    const Vec3 root = pos + Vec3{0, 0.365f * s, 0};
    for (size_t i = 0; i < 5; ++i) {
        const Stem& st = STEMS[i];
        const Vec3 p[3] = {root + st.p0 * s, root + st.p1 * s, root + st.p2 * s};
        const Vec3 b36 = bezier(p, 0.36f), b70 = bezier(p, 0.7f);
        push_strut(mesh, p[0], b36, 10, paint(STAGE_NOTEBOOK), s * st.w);
        push_strut(mesh, b36, b70, 10, paint(STAGE_NOTEBOOK), 0.84f * s * st.w);
        push_strut(mesh, b70, p[2], 8, paint(STAGE_NOTEBOOK), 0.65f * s * st.w);
        for (const Leaf& lf : LEAVES[i]) leaf(mesh, bezier(p, lf.t), lf, s);
    }
}

}  // namespace engine::stage
