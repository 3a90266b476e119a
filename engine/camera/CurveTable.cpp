#include "engine/camera/CurveTable.h"

namespace engine::camera {
namespace {

CurveTable build() {
    CurveTable table;
    for (int j = 0; j <= CurveTable::kSteps; ++j) {
        for (int k = 0; k <= CurveTable::kSteps; ++k) {
            const double x1 = j / 8.0, x2 = k / 8.0;
            auto& curve = table.curves[static_cast<std::size_t>(9 * j + k)];
            for (int l = 0; l < CurveTable::kEntries; ++l) {
                const double target = l / 64.0;
                double lo = 0.0, hi = 1.0;
                for (int i = 0; i < 30; ++i) {
                    const double mid = (lo + hi) / 2.0;
                    const double v = 1.0 - mid;
                    const double x = 3.0 * mid * (v * v) * x1 + 3.0 * mid * mid * v * x2 + mid * mid * mid;
                    if (x < target)
                        lo = mid;
                    else
                        hi = mid;
                }
                curve[static_cast<std::size_t>(l)] = static_cast<float>((lo + hi) / 2.0);
            }
        }
    }
    return table;
}

}  // namespace

const CurveTable& CurveTable::TABLE() {
    static const CurveTable table = build();
    return table;
}

}  // namespace engine::camera
