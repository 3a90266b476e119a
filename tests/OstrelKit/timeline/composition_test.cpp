// The plan of the edited video (source ranges, stretches, held frames and
// silence) and the device transitions handed to the renderer.
#include <gtest/gtest.h>

#include <vector>

#include "OstrelBindings/ScreenRecords.h"
#include "OstrelKit/timeline/Composition.h"
#include "support/EditSegments.h"

using namespace ostrel;

namespace composition_test {
namespace {

using Kind = CompositionPiece::Kind;

}  // namespace

TEST(Composition, PiecesStretchesAndHeldFrames) {
    const CompositionSource movie{60, 0, 10, true};
    EditList list = listOf({piece(0, 4, 2), still(3, 2), still(12, 1), piece(0.5, 0.5005), piece(5, 6)});
    CompositionPlan plan = list.compositionPlan(movie);
    EXPECT_TRUE(plan.hasSound);
    const std::vector<CompositionPiece> expected = {
        {Kind::clip, 0, 0, 4, 2, true},                // speed 2: 4 s of source in 2 s
        {Kind::still, 2, 3, 1.0 / 60, 2, true},        // the frame at 3 held 2 s (with 2 s of silence)
        {Kind::still, 4, 10 - 1.0 / 60, 1.0 / 60, 1, true},  // past the video: its last whole frame
        {Kind::clip, 5, 5, 1, 1, false},               // speed exactly 1 is not stretched
    };
    ASSERT_EQ(plan.pieces.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(plan.pieces[i], expected[i]) << i;
    EXPECT_EQ(plan.duration, 6);  // the 0.0005 s piece adds nothing and moves nothing
}

TEST(Composition, FrameLengthAndSound) {
    for (double rate : {0.0, 1.0, -5.0}) {
        CompositionPlan plan = listOf({still(20, 1)}).compositionPlan({rate, 0, 10, false});
        ASSERT_EQ(plan.pieces.size(), 1u);
        EXPECT_EQ(plan.pieces[0].sourceLength, 1.0 / 30) << rate;
        EXPECT_EQ(plan.pieces[0].sourceStart, 10 - 1.0 / 30) << rate;
        EXPECT_FALSE(plan.hasSound);
    }
    // A range shorter than a frame holds its start.
    CompositionPlan tiny = listOf({still(3, 1)}).compositionPlan({25, 2, 2.01, true});
    EXPECT_EQ(tiny.pieces[0].sourceStart, 2);
    EXPECT_TRUE(listOf({}).compositionPlan({30, 0, 1, true}).pieces.empty());
}

TEST(Composition, DeviceTransitions) {
    // Durations 3, 2 and 4.
    EditList list = listOf({piece(0, 3), piece(3, 5), piece(10, 14)});
    list.segments[0].transition = TransitionKind::flip;
    list.segments[0].transitionDuration = 0.5;
    list.segments[1].transition = TransitionKind::tumble;
    list.segments[1].transitionDuration = 0.6;
    list.segments[2].transition = TransitionKind::drop;
    list.exit = TransitionKind::push;
    const std::vector<Transition> expected = {
        {4, TransitionKind::tumble, 0.6},
        {6, TransitionKind::drop, 0.8},
        {2, TransitionKind::flip, 1},
        {9, TransitionKind::push, 1.6},
    };
    EXPECT_EQ(list.deviceTransitions(1, 8, 2), expected);

    // An entrance without a duration lasts 1.6 s; a cut before the shown range is kept.
    list.segments[0].transitionDuration.reset();
    list.exit.reset();
    const std::vector<Transition> late = {
        {-1, TransitionKind::tumble, 0.6},
        {1, TransitionKind::drop, 0.8},
        {0, TransitionKind::flip, 1.6},
    };
    EXPECT_EQ(list.deviceTransitions(4, 9, 0), late);
    EXPECT_TRUE(EditList::identity(5).deviceTransitions(0, 5, 0).empty());
}

}  // namespace composition_test
