#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "OstrelBindings/BuiltinFrame.h"

using namespace ostrel;

TEST(BuiltinFrames, EightyEntriesInCatalogueOrder) {
    const std::vector<BuiltinFrame> frames = builtinFrames();
    ASSERT_EQ(frames.size(), 80u);

    const BuiltinFrame first = {"frame:iphone-18-pro/silver", "iPhone 18 Pro", "Silver", "iPhone",
                                true, false, 1350, 2760, {72, 69, 1206, 2622}, 188};
    const BuiltinFrame second = {"frame:iphone-18-pro/silver/landscape", "iPhone 18 Pro", "Silver",
                                 "iPhone", true, true, 2760, 1350, {69, 72, 2622, 1206}, 188};
    EXPECT_EQ(frames[0], first);
    EXPECT_EQ(frames[1], second);
    EXPECT_EQ(frames.back().modelId, "frame:apple-watch-ultra/black");
    EXPECT_EQ(frames.back().device, "Apple Watch Ultra");

    int turning = 0;
    std::set<std::string> ids;
    for (const BuiltinFrame& f : frames) {
        ids.insert(f.modelId);
        EXPECT_EQ(f.screen.size(), 4u);
        if (f.category == "Mac" || f.category == "Watch") {
            EXPECT_FALSE(f.landscape) << f.modelId;
            EXPECT_FALSE(f.turns) << f.modelId;
        }
        turning += f.turns;
    }
    EXPECT_EQ(ids.size(), 80u);
    EXPECT_EQ(turning, 64);  // 32 finishes of turning devices, each twice
}

TEST(BuiltinFrames, LargeDesignsAreScaledToTheLongestSide) {
    for (const BuiltinFrame& f : builtinFrames()) {
        EXPECT_LE(std::max(f.width, f.height), 3072u) << f.modelId;
        if (f.modelId.starts_with("frame:galaxy-s26-ultra/")) {
            EXPECT_EQ(f.landscape ? f.height : f.width, 1501u);
            EXPECT_EQ(f.landscape ? f.width : f.height, 3072u);
        }
    }
    const std::vector<BuiltinFrame> frames = builtinFrames();
    const auto duo = std::find_if(frames.begin(), frames.end(), [](const BuiltinFrame& f) {
        return f.modelId == "frame:iphone-duo-inner/night-sky";
    });
    ASSERT_NE(duo, frames.end());
    EXPECT_EQ(duo->color, "Night Sky");
    EXPECT_EQ(duo->device, "iPhone Duo (Inner Open)");
}
