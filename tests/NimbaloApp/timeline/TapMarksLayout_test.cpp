// The tap marks: place, width and words of each, and the jump a click makes.
#include <gtest/gtest.h>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/TapMarksLayout.h"

namespace nimbalo {
namespace tap_marks_layout_test {

ostrel::TouchTrack dragFrom(float a, float b) {
    ostrel::TouchTrack t;
    t.points.push_back(ostrel::TouchPoint{a, 0.2f, 0.2f});
    t.points.push_back(ostrel::TouchPoint{b, 0.6f, 0.6f});
    return t;
}

struct TapRig : test::ModelRig {
    AxisPreview axis{*preview};
    explicit TapRig(std::vector<ostrel::TouchTrack> tracks) {
        ostrel::TouchSet set;
        set.tracks = std::move(tracks);
        m().setTouches(set);
    }
};

TEST(TapMarksLayout, ADragSpansItsTimeAndATapIsEightPoints) {
    TapRig rig({dragFrom(2, 3), ostrel::TouchSet::tap(2, 0.5f, 0.5f)});
    const auto marks = tapmarks::marks(rig.f(), TimelineScale::make(10, 500), 0.7);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].x, 96);
    EXPECT_EQ(marks[0].width, 50);
    EXPECT_EQ(marks[0].text, "Drag at 0:02.70");
    EXPECT_EQ(marks[1].x, 96);
    EXPECT_EQ(marks[1].width, 8);
    EXPECT_EQ(tapmarks::tooltip(marks[1]), "Tap at 0:02.70. Click to jump there.");
    EXPECT_FALSE(marks[1].selected);
}

TEST(TapMarksLayout, AClickJumpsJustBeforeThePauseAndSelectsTheTap) {
    TapRig rig({ostrel::TouchSet::tap(0.1f, 0.5f, 0.5f), ostrel::TouchSet::tap(3, 0.5f, 0.5f)});
    rig.preview->playing = true;
    rig.f().hover.skim(5);  // skimming: the jump ends it in place
    const double b = tapmarks::marks(rig.f(), TimelineScale::make(10, 500), 0)[0].begin;
    tapmarks::jump(rig.f(), rig.axis, b);
    EXPECT_FALSE(rig.f().hover.skimAnchor());
    EXPECT_FALSE(rig.f().hover.skimWasPlaying());
    EXPECT_FALSE(rig.preview->playing);
    EXPECT_EQ(rig.preview->seeks.back(), 0);
    EXPECT_EQ(rig.m().selection(), Selection::tap(b));
    EXPECT_TRUE(tapmarks::marks(rig.f(), TimelineScale::make(10, 500), 0)[0].selected);
    tapmarks::jump(rig.f(), rig.axis, 3);
    EXPECT_NEAR(rig.preview->seeks.back(), 2.7, 1e-9);
}

}  // namespace tap_marks_layout_test
}  // namespace nimbalo
