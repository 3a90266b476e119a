#include <gtest/gtest.h>

#include <vector>

#include "ffi/Fault.h"
#include "ffi/MarkerConversion.h"

namespace marker_conversion_test {

using namespace ostrel;

TEST(MarkerConversion, MarkersKeepTheirValuesAndOrder) {
    const std::vector<RotationMarker> turns = {{4.0, 90, 0.5, true}, {1.0, -270, 0.0, false}};
    const auto r = ffi::to_engine_rotation_markers(turns);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], (engine::RotationMarker{4.0, 0.5, 90, true}));
    EXPECT_EQ(r[1], (engine::RotationMarker{1.0, 0.0, -270, false}));  // not sorted here

    const std::vector<FoldMarker> folds = {{2.0, Foldcast::tent, 68, 0.75, true},
                                           {0.5, Foldcast::handheld, 250, 0.0, false}};
    const auto f = ffi::to_engine_fold_markers(folds);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0], (engine::duo::FoldMarker{2.0, 0.75, 68, engine::duo::Foldcast::tent, true}));
    EXPECT_EQ(f[1].ruvi, engine::duo::Foldcast::handheld);
    EXPECT_EQ(f[1].foldDeg, 250);  // the engine limits the angle where it reads it

    const std::vector<FoldMarker> bad = {{0, static_cast<Foldcast>(7), 0, 0, false}};
    EXPECT_THROW(ffi::to_engine_fold_markers(bad), ffi::Fault);
}

}  // namespace marker_conversion_test
