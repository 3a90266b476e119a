#pragma once
// Inverse curves of 81 cubic beziers, used to score key-fit stretches
// without solving each curve per sample.
#include <array>

namespace engine::camera {

struct CurveTable {
    static constexpr int kSteps = 8;      // control x values j / 8, k / 8
    static constexpr int kEntries = 65;   // X = l / 64, l = 0..64
    static constexpr int kCurves = (kSteps + 1) * (kSteps + 1);

    // curves[9 j + k][l]: parameter u with X(u) = l / 64 for x1 = j / 8, x2 = k / 8.
    std::array<std::array<float, kEntries>, kCurves> curves{};

    // Built once on first use (concurrent first callers wait), then shared.
    static const CurveTable& TABLE();
};

}  // namespace engine::camera
