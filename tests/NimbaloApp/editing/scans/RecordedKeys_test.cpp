// The shortcuts a window recording noted become keycap titles in the first
// tap scan of its movie, and only then.
#include <gtest/gtest.h>

#include "../EditingRig.h"

namespace nimbalo {
namespace {

TEST(TapScan, RecordedShortcutsBecomeTitlesOnce) {
    test::EditingRig rig;
    test::GivenTouches touches;
    rig.f().scans.ports().tapScan = &Scans::touchTapScan();
    rig.f().recording.ports().touches = &touches;
    const std::filesystem::path movie = "/clips/Take 3.mov";
    const auto before = rig.m().titles();
    Recording::recordedKeys()[movie] = {{1.0, "\u2318S"}, {1.5, "\u2318C"}, {4.0, "\u21A9"}};

    rig.f().scans.detectTaps(false);
    rig.settle();
    EXPECT_FALSE(Recording::recordedKeys().contains(movie));
    const auto titles = rig.m().titles();
    ASSERT_EQ(titles.size(), before.size() + 2);
    EXPECT_EQ(titles[before.size()].text, "\u2318S  \u2318C");
    EXPECT_DOUBLE_EQ(titles[before.size()].start, 0.95);
    EXPECT_EQ(titles.back().text, "\u21A9");

    rig.f().scans.detectTaps(false);
    rig.settle();
    EXPECT_EQ(rig.m().titles().size(), titles.size());
}

}  // namespace
}  // namespace nimbalo
