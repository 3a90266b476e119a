// The scrubbable number field's rules without a widget: scrubbing from the
// start value over 200 (or 2000) points, clicks that open typing, the three
// ways out of typing, the reset item, and a cursor stack kept balanced.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <random>

#include "NimbaloApp/inspector/ScrubState.h"
#include "support/FakeCursorStack.h"
#include "support/FakeModifiers.h"

namespace nimbalo {
namespace {

struct ScrubRig {
    float value = 0;
    int writes = 0;
    fakes::FakeCursorStack cursors;
    fakes::FakeModifiers keys;
    ScrubState field;

    explicit ScrubRig(float start = 0, SliderFormat format = SliderFormat::percent,
                      std::optional<float> resetTo = std::nullopt, ValueRange range = {0, 1})
        : value(start),
          field(Binding<float>([this] { return value; },
                               [this](const float& v) {
                                   value = v;
                                   ++writes;
                               }),
                range, format, resetTo, KitSeams{&cursors, &keys}) {}

    // A drag from x = 10 through `points`, each a distance from the press.
    void drag(std::initializer_list<double> points) {
        field.press(10, 5);
        for (double d : points) field.move(10 + d, 5);
    }
};

TEST(ScrubState, ADragSweepsTheRangeIn200PointsOr2000WithOption) {
    ScrubRig r(0.25f);
    r.drag({100});
    EXPECT_FLOAT_EQ(r.value, 0.75f);
    EXPECT_FALSE(r.field.release());

    ScrubRig fine(0.25f);
    fine.keys.holdOption(true);
    fine.drag({100});
    EXPECT_FLOAT_EQ(fine.value, 0.3f);

    ScrubRig far(0);
    far.drag({300});
    EXPECT_EQ(far.value, 1.0f);
}

TEST(ScrubState, AfterOvershootingAnEndTheValueStaysThereUntilThePointerComesBack) {
    ScrubRig r(0);
    r.drag({250, 210});
    EXPECT_EQ(r.value, 1.0f);
    r.field.move(10 + 190, 5);
    EXPECT_NEAR(r.value, 0.95f, 1e-6);
    // Vertical movement is ignored.
    r.field.move(10 + 190, 80);
    EXPECT_NEAR(r.value, 0.95f, 1e-6);
}

TEST(ScrubState, OptionIsReadAtEachMovementAndRescalesTheWholeDistance) {
    ScrubRig r(0);
    r.drag({100});
    EXPECT_FLOAT_EQ(r.value, 0.5f);
    const int reads = r.keys.reads;
    r.keys.holdOption(true);
    r.field.move(10 + 120, 5);
    EXPECT_FLOAT_EQ(r.value, 0.06f);
    EXPECT_GT(r.keys.reads, reads);
    // The next drag starts from where this one left the value.
    r.field.release();
    r.keys.holdOption(false);
    r.drag({20});
    EXPECT_FLOAT_EQ(r.value, 0.16f);
}

TEST(ScrubState, APressThatMovesUnderTwoPointsIsAClickThatOpensTyping) {
    ScrubRig r(0.3f);
    r.field.press(10, 5);
    r.field.move(11, 6);  // 1.41 points
    EXPECT_EQ(r.writes, 0);
    EXPECT_TRUE(r.field.release());
    EXPECT_TRUE(r.field.editing());
    EXPECT_EQ(r.field.draft(), "30");
    // A drag while typing changes nothing.
    r.drag({50});
    EXPECT_EQ(r.writes, 0);

    ScrubRig bounce(0.5f, SliderFormat::bounce);
    bounce.field.press(10, 5);
    EXPECT_TRUE(bounce.field.release());
    EXPECT_FALSE(bounce.field.editing());
    EXPECT_FALSE(bounce.field.beginEditing());
}

TEST(ScrubState, TypingCommitsClampedKeepsTheValueForTextThatIsNoNumberAndEscapeDrops) {
    struct Case {
        const char* typed;
        bool escape;
        float expected;
        int writes;
    };
    for (const Case& c : {Case{"150", false, 1.0f, 1}, Case{"abc", false, 0.3f, 0}, Case{"25", true, 0.3f, 0},
                          Case{"-20", false, 0.0f, 1}, Case{"45", false, 0.45f, 1}}) {
        ScrubRig r(0.3f);
        ASSERT_TRUE(r.field.beginEditing());
        r.field.setDraft(c.typed);
        if (c.escape) {
            r.field.cancel();
        } else {
            r.field.commit();
        }
        EXPECT_FALSE(r.field.editing()) << c.typed;
        EXPECT_FLOAT_EQ(r.value, c.expected) << c.typed;
        EXPECT_EQ(r.writes, c.writes) << c.typed;
        // The focus loss the commit itself causes commits nothing more.
        r.field.focusLost();
        EXPECT_EQ(r.writes, c.writes) << c.typed;
    }
}

TEST(ScrubState, LosingTheFocusWhileTypingCommits) {
    ScrubRig r(0.3f);
    r.field.beginEditing();
    r.field.setDraft("80 %");
    r.field.focusLost();
    EXPECT_FALSE(r.field.editing());
    EXPECT_FLOAT_EQ(r.value, 0.8f);
}

TEST(ScrubState, TheResetItemWritesItsValueUnclampedAndIsAbsentWithoutOne) {
    ScrubRig r(0.3f, SliderFormat::percent, 2.0f);
    EXPECT_EQ(r.field.resetTitle(), "Reset to 200%");
    r.field.reset();
    EXPECT_EQ(r.value, 2.0f);

    ScrubRig none(0.3f);
    EXPECT_EQ(none.field.resetTitle(), std::nullopt);
    none.field.reset();
    EXPECT_EQ(none.writes, 0);
}

TEST(ScrubState, TheCursorIsPushedWhileHoveredIdleAndGivenBackForTypingAndLeaving) {
    ScrubRig r(0.3f);
    r.field.enter();
    EXPECT_EQ(r.cursors.shown(), Qt::SizeHorCursor);
    r.field.beginEditing();
    EXPECT_TRUE(r.cursors.balanced());  // the text cursor shows while typing
    r.field.setDraft("10");
    r.field.commit();  // still over the field: the cursor comes back at once
    EXPECT_EQ(r.cursors.shown(), Qt::SizeHorCursor);
    r.field.beginEditing();
    r.field.cancel();  // Escape: back only at the next enter
    EXPECT_TRUE(r.cursors.stack.empty());
    r.field.leave();
    r.field.enter();
    EXPECT_EQ(r.cursors.shown(), Qt::SizeHorCursor);
    r.field.disappear();
    EXPECT_TRUE(r.cursors.balanced());
}

TEST(ScrubState, EnterLeaveAndDisappearInAnyOrderNeverLeaveMorePushesThanPops) {
    std::mt19937 random(7);
    for (int run = 0; run < 200; ++run) {
        fakes::FakeCursorStack cursors;
        float value = 0.3f;
        {
            ScrubState field(Binding<float>::variable(value), {0, 1}, SliderFormat::percent, {},
                             KitSeams{&cursors, nullptr});
            for (int step = 0; step < 12; ++step) {
                switch (random() % 6) {
                    case 0: field.enter(); break;
                    case 1: field.leave(); break;
                    case 2: field.disappear(); break;
                    case 3: field.beginEditing(); break;
                    case 4: field.commit(); break;
                    default: field.cancel(); break;
                }
                ASSERT_LE(cursors.stack.size(), 1u);
                ASSERT_EQ(cursors.underflows, 0);
            }
        }
        // A field that goes away gives back what it owes.
        EXPECT_TRUE(cursors.balanced()) << "run " << run;
    }
}

TEST(ScrubState, AFieldDestroyedUnderThePointerPopsItsCursor) {
    fakes::FakeCursorStack cursors;
    float value = 0;
    {
        ScrubState field(Binding<float>::variable(value), {0, 1}, SliderFormat::percent, {}, KitSeams{&cursors, nullptr});
        field.enter();
        EXPECT_EQ(cursors.stack.size(), 1u);
    }
    EXPECT_TRUE(cursors.balanced());
}

}  // namespace
}  // namespace nimbalo
