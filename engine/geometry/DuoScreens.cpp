#include "engine/geometry/DuoScreens.h"

#include <array>
#include <cmath>

namespace engine::duo {

using mesh::Vec2;
using mesh::Vec3;

namespace {

// Inner screen rectangle: the leaves less a border; superellipse corners.
constexpr float SCREEN_HALF_W = 1.3463497f;
constexpr float SCREEN_HALF_H = 0.9490662f;
constexpr float CORNER_X = 1.1869906f;
constexpr float CORNER_Y = 0.7897071f;
constexpr float CORNER_R = 0.1593591f;
constexpr float CORNER_POW = 2.6f;
constexpr int COLS = 69;
constexpr int ROWS = 17;

// Six even steps across a corner square, from the edge inwards or outwards.
void corner_steps(std::vector<float>& out, float from, float to) {
    for (int k = 0; k <= 6; ++k) out.push_back(from + (to - from) * (static_cast<float>(k) / 6.0f));
}

std::vector<float> grid_columns() {
    std::vector<float> xs;
    corner_steps(xs, -SCREEN_HALF_W, -CORNER_X);
    for (float x : {-0.9080698f, -0.629149f, -0.3502281f}) xs.push_back(x);
    // Dense across the bend so the screen follows the hinge's curve.
    for (int k = 0; k < 48; ++k)
        xs.push_back(-BEND_HALF_W + static_cast<float>(k) * (2.0f * BEND_HALF_W / 48.0f));
    for (float x : {0.0713073f, 0.3502281f, 0.629149f, 0.9080698f}) xs.push_back(x);
    corner_steps(xs, CORNER_X, SCREEN_HALF_W);
    return xs;
}

std::vector<float> grid_rows() {
    std::vector<float> ys;
    corner_steps(ys, -SCREEN_HALF_H, -CORNER_Y);
    for (float y : {-0.3948536f, 0.0f, 0.3948535f}) ys.push_back(y);
    corner_steps(ys, CORNER_Y, SCREEN_HALF_H);
    return ys;
}

// Points beyond the rounded corner are pulled onto it.
Vec2 round_corner(float x, float y) {
    const float ax = std::fabs(x), ay = std::fabs(y);
    if (ay <= CORNER_Y || ax <= CORNER_X) return {x, y};
    const float dx = ax - CORNER_X, dy = ay - CORNER_Y;
    const float r = std::pow(std::pow(dx, CORNER_POW) + std::pow(dy, CORNER_POW), 1.0f / CORNER_POW);
    if (r <= CORNER_R) return {x, y};
    return {mesh::signum(x) * (CORNER_X + dx * CORNER_R / r), mesh::signum(y) * (CORNER_Y + dy * CORNER_R / r)};
}

// Picture coordinates turned by q and shrunk to stay inside the screen.
Vec2 turned_uv(float du, float dv, float q) {
    const float c = std::cos(q), s = std::sin(q);
    const float k = std::fabs(c) + std::fabs(s);
    return {(du * c + dv * s) / k + 0.5f, (dv * c - du * s) / k + 0.5f};
}

mesh::Vertex screen_vertex(Vec3 pos, Vec3 normal, Vec2 uv) {
    mesh::Vertex v;
    v.pos = pos;
    v.normal = normal;
    v.uv = uv;
    v.material = mesh::material::GLASS;
    return v;
}

// Cover display outline: large corners on the outer edge, small by the hinge.
struct CoverCorner {
    Vec2 centre;
    float r;
};
constexpr std::array<CoverCorner, 4> COVER_CORNERS{{{{-0.118927f, 0.881073f}, 0.0679932f},
                                                   {{-1.1869906f, 0.7897071f}, 0.1593591f},
                                                   {{-1.1869906f, -0.7897071f}, 0.1593591f},
                                                   {{-0.118927f, -0.881073f}, 0.0679932f}}};
constexpr float COVER_Z = -0.089685224f;  // 0.0014 behind the leaf's back
constexpr float COVER_HINGE_X = -0.050933786f;
constexpr float COVER_W = 1.2954159f;

}  // namespace

mesh::Mesh inner_screen(const FoldState& state) {
    const std::vector<float> xs = grid_columns(), ys = grid_rows();
    const float h = half_opening(state.fold_deg);
    const float q = state.turn * mesh::FRAC_PI_2;
    const mesh::Affine pose = mesh::Affine::from_quat(state.orient, state.offset);
    mesh::Mesh m;
    m.vertices.reserve(COLS * ROWS);
    for (float y0 : ys) {
        for (float x0 : xs) {
            const Vec2 p = round_corner(x0, y0);
            const FoldedPoint f = fold_screen_point(p.x, p.y, h);
            const float du = (p.x + SCREEN_HALF_W) / (2.0f * SCREEN_HALF_W) - 0.5f;
            const float dv = (SCREEN_HALF_H - p.y) / (2.0f * SCREEN_HALF_H) - 0.5f;
            m.vertices.push_back(screen_vertex(pose.point(f.pos), pose.normal(f.normal), turned_uv(du, dv, q)));
        }
    }
    m.indices.reserve((ROWS - 1) * (COLS - 1) * 6);
    for (uint32_t r = 0; r + 1 < ROWS; ++r) {
        for (uint32_t c = 0; c + 1 < COLS; ++c) {
            const uint32_t k = r * COLS + c;
            m.indices.insert(m.indices.end(), {k, k + 1, k + COLS + 1, k, k + COLS + 1, k + COLS});
        }
    }
    return m;
}

mesh::Mesh outer_screen(const FoldState& state) {
    const float h = half_opening(state.fold_deg);
    const float q = -state.tent * mesh::FRAC_PI_2;
    const mesh::Affine place = mesh::Affine::from_quat(state.orient, state.offset).then(leaf_fold(true, h));
    const Vec3 normal = place.normal({0, 0, -1});
    auto uv_of = [&](Vec2 p) {
        const float du = (COVER_HINGE_X - p.x) / COVER_W - 0.5f;
        const float dv = (SCREEN_HALF_H - p.y) / (2.0f * SCREEN_HALF_H) - 0.5f;
        return turned_uv(du, dv, q);
    };
    mesh::Mesh m;
    m.vertices.push_back(screen_vertex(place.point({-0.6986418f, 0, COVER_Z}), normal, {0.5f, 0.5f}));
    for (int i = 0; i < 4; ++i) {
        const CoverCorner& c = COVER_CORNERS[i];
        for (int j = 0; j < 15; ++j) {
            const float b = static_cast<float>(i) * mesh::FRAC_PI_2 + static_cast<float>(j) / 14.0f * mesh::FRAC_PI_2;
            const float cb = std::cos(b), sb = std::sin(b);
            const Vec2 p{c.centre.x + c.r * mesh::signum(cb) * std::pow(std::fabs(cb), 1.0f / 1.3f),
                         c.centre.y + c.r * mesh::signum(sb) * std::pow(std::fabs(sb), 1.0f / 1.3f)};
            m.vertices.push_back(screen_vertex(place.point({p.x, p.y, COVER_Z}), normal, uv_of(p)));
        }
    }
    for (uint32_t k = 1; k <= 60; ++k) m.indices.insert(m.indices.end(), {0, k % 60 + 1, k});
    return m;
}

}  // namespace engine::duo
