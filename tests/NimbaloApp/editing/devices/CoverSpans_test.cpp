// When the foldable's cover screen is in view.
#include <gtest/gtest.h>

#include "NimbaloApp/editing/devices/CoverSpans.h"

namespace nimbalo {
namespace cover_spans_test {

using ostrel::DeviceFold;

DeviceFold fold(double at, float deg, double duration = 0.75) {
    DeviceFold f;
    f.at = at;
    f.foldDeg = deg;
    f.duration = duration;
    return f;
}

TEST(CoverSpans, ShutStretchesFromTheRestingFoldAndTheMarkers) {
    EXPECT_TRUE(coverInView(180, {}, true, 10).empty());
    EXPECT_EQ(coverInView(0, {}, true, 10), (std::vector<CoverSpan>{{0, 10}}));
    EXPECT_EQ(coverInView(0, {}, true, 0), (std::vector<CoverSpan>{{0, 0.01}}));
    // Shut at 2, open at 5 (after its 0.75 s), shut at 8 to the end; a
    // marker at the end is ignored, and so are markers while the lane is off.
    const std::vector<DeviceFold> markers{fold(8, 10), fold(2, 10), fold(5, 170), fold(10, 170)};
    EXPECT_EQ(coverInView(180, markers, true, 10), (std::vector<CoverSpan>{{2, 5.75}, {8, 10}}));
    EXPECT_TRUE(coverInView(180, markers, false, 10).empty());
}

TEST(CoverSpans, OverlappingStretchesMerge) {
    // The opening's long transition reaches past the next shut marker.
    const std::vector<DeviceFold> markers{fold(1, 10), fold(3, 170, 2), fold(4, 10), fold(6, 170, 0.5)};
    EXPECT_EQ(coverInView(180, markers, true, 10), (std::vector<CoverSpan>{{1, 6.5}}));
}

}  // namespace cover_spans_test
}  // namespace nimbalo
