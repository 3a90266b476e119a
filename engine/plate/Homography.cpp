#include "engine/plate/Homography.h"

#include <cmath>
#include <utility>

namespace engine::plate {

std::optional<Homography> homography(const Corners& corners) {
    static constexpr double kTarget[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // 8 x 9 augmented system whose solution is h0 ... h7.
    double a[8][9];
    for (int k = 0; k < 4; ++k) {
        const double x = corners[2 * k];
        const double y = corners[2 * k + 1];
        const double u = kTarget[k][0];
        const double v = kTarget[k][1];
        const double ru[9] = {x, y, 1, 0, 0, 0, -u * x, -u * y, u};
        const double rv[9] = {0, 0, 0, x, y, 1, -v * x, -v * y, v};
        for (int c = 0; c < 9; ++c) {
            a[2 * k][c] = ru[c];
            a[2 * k + 1][c] = rv[c];
        }
    }
    // Gauss-Jordan with partial pivoting; on equal magnitudes the later row wins.
    for (int i = 0; i < 8; ++i) {
        int pivot = i;
        for (int r = i + 1; r < 8; ++r) {
            if (std::fabs(a[r][i]) >= std::fabs(a[pivot][i])) pivot = r;
        }
        if (pivot != i) std::swap(a[pivot], a[i]);
        if (!(std::fabs(a[i][i]) >= 1e-10)) return std::nullopt;
        for (int r = 0; r < 8; ++r) {
            if (r == i) continue;
            const double f = a[r][i] / a[i][i];
            for (int c = i; c < 9; ++c) a[r][c] -= f * a[i][c];
        }
    }
    Homography h;
    for (int i = 0; i < 8; ++i) h[i] = static_cast<float>(a[i][8] / a[i][i]);
    h[8] = 1.0f;
    return h;
}

std::array<float, 2> apply(const Homography& h, float x, float y) {
    const float w = h[6] * x + h[7] * y + h[8];
    return {(h[0] * x + h[1] * y + h[2]) / w, (h[3] * x + h[4] * y + h[5]) / w};
}

}  // namespace engine::plate
