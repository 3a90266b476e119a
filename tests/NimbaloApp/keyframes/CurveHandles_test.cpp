#include <gtest/gtest.h>

#include "NimbaloApp/keyframes/CurveHandles.h"

namespace nimbalo {
namespace curve_handles_test {

const QRectF kBox = CurveHandles::box(QSizeF(124, 124));  // 100 × 100 at (12, 12)

TEST(CurveHandles, DraggingAHandleWritesItsPairOnly) {
    const std::vector<float> smooth{0.42f, 0, 0.58f, 1};
    EXPECT_EQ(kBox, QRectF(12, 12, 100, 100));
    EXPECT_EQ(CurveHandles::point(kBox, 1, 1), QPointF(112, 12));
    EXPECT_EQ(CurveHandles::dragged(smooth, 1, QPointF(112, 12), kBox), (std::vector<float>{0.42f, 0, 1, 1}));
    EXPECT_EQ(CurveHandles::dragged(smooth, 0, QPointF(37.3, 62), kBox), (std::vector<float>{0.25f, 0.5f, 0.58f, 1}));
}

TEST(CurveHandles, HandlesStopAtTheirBounds) {
    const std::vector<float> c{0.2f, 0.2f, 0.8f, 0.8f};
    const struct {
        QPointF pointer;
        float x, y;
    } cases[] = {
        {{-50, 500}, 0, -0.5f},   // left of and below the box
        {{500, -500}, 1, 1.5f},   // right of and above it
        {{62, 112}, 0.5f, 0},
    };
    for (const auto& k : cases) {
        const auto out = CurveHandles::dragged(c, 0, k.pointer, kBox);
        EXPECT_FLOAT_EQ(out[0], k.x);
        EXPECT_FLOAT_EQ(out[1], k.y);
        EXPECT_FLOAT_EQ(out[2], 0.8f);
    }
}

TEST(CurveHandles, AnEmptyBindingShowsTheDefaultAndReadsZeros) {
    EXPECT_EQ(CurveHandles::shown({}), (std::array<float, 4>{0.42f, 0, 0.58f, 1}));
    EXPECT_EQ(CurveHandles::accessibleValue({}), "cubic bezier 0.00, 0.00, 0.00, 0.00");
    EXPECT_EQ(CurveHandles::accessibleValue({0.42f, 0, 1, 1}), "cubic bezier 0.42, 0.00, 1.00, 1.00");
    // The first drag of an empty binding writes all four numbers.
    EXPECT_EQ(CurveHandles::dragged({}, 1, QPointF(112, 12), kBox), (std::vector<float>{0.42f, 0, 1, 1}));
}

}  // namespace curve_handles_test
}  // namespace nimbalo
