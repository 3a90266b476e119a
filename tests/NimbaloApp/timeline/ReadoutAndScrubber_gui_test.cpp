// The time readout and the scrubber over the whole output: display times
// with an opening card, a width that never changes while the time runs,
// clicks at the ends, playback resumed only when it ran, and their steps.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QMouseEvent>

#include "AxisHost.h"

namespace nimbalo {
namespace readout_test {

using test::AxisRig;

QString valueOf(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Value); }

void press(QWidget* w, QEvent::Type type, double x) {
    const QPointF p(x, w->height() / 2.0);
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, p, w->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

TEST(TimeReadout, ShowsDisplayTimesWithTheOpeningCardsLead) {
    AxisRig rig;
    rig.cards(3);
    TimeReadout readout(rig.axis);
    EXPECT_EQ(valueOf(&readout), "0:02.50 of 0:12.50");
    EXPECT_EQ(readout.total(), "0:12.50");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&readout)->text(QAccessible::Name), "Time");
    EXPECT_EQ(readout.sizeHint().height(), 22);
    EXPECT_GE(readout.sizeHint().width(), 112);
}

TEST(TimeReadout, ItsWidthFollowsTheLengthNeverTheRunningTime) {
    AxisRig rig;
    TimeReadout readout(rig.axis);
    const QSize before = readout.sizeHint();
    for (double t : {0.0, 1.11, 4.44, 8.88, 9.99}) {
        rig.preview->timeValue = t;
        rig.changed();
        AxisRig::turn();
        EXPECT_EQ(readout.sizeHint(), before) << t;
    }
    // A longer recording: the length's text grows, and the readout with it.
    rig.preview->durationValue = 605;
    rig.trim(0, 605);
    AxisRig::turn();
    EXPECT_EQ(readout.total(), "10:05.00");
    EXPECT_GT(readout.sizeHint().width(), before.width());
    // Trimming leaves the display length as it was; the closing card's overlap changes it.
    rig.trim(10, 20);
    AxisRig::turn();
    EXPECT_EQ(readout.total(), "10:05.00");
    rig.cards(0, 3);
    AxisRig::turn();
    EXPECT_EQ(readout.total(), "10:07.40");
}

TEST(Scrubber, ClicksNearEitherEndSeekToTheOutputsStartAndEnd) {
    AxisRig rig;
    rig.cards(3);
    rig.trim(2, 8);  // the output runs 8.5 s
    Scrubber scrubber(rig.axis);
    scrubber.resize(212, 22);
    press(&scrubber, QEvent::MouseButtonPress, 4);
    EXPECT_EQ(rig.preview->seeks.back(), -2.5);  // the opening card's first frame
    press(&scrubber, QEvent::MouseMove, 209);
    EXPECT_EQ(rig.preview->seeks.back(), 8);
    press(&scrubber, QEvent::MouseMove, 106);
    EXPECT_DOUBLE_EQ(rig.preview->seeks.back(), rig.axis.times().timelineTime(4.25));
    press(&scrubber, QEvent::MouseButtonRelease, 106);

    Scrubber narrow(rig.axis);
    narrow.resize(10, 22);
    press(&narrow, QEvent::MouseButtonPress, 6.5);
    EXPECT_DOUBLE_EQ(rig.preview->seeks.back(), rig.axis.times().timelineTime(4.25));
}

TEST(Scrubber, MouseUpResumesOnlyWhatWasPlaying) {
    for (bool playing : {true, false}) {
        AxisRig rig;
        Scrubber scrubber(rig.axis);
        scrubber.resize(212, 22);
        rig.preview->playing = playing;
        press(&scrubber, QEvent::MouseButtonPress, 50);
        EXPECT_FALSE(rig.preview->playing);
        EXPECT_EQ(scrubber.resumesAfterDrag(), playing);
        press(&scrubber, QEvent::MouseMove, 150);
        EXPECT_FALSE(rig.preview->playing);
        press(&scrubber, QEvent::MouseButtonRelease, 150);
        EXPECT_EQ(rig.preview->playing, playing);
        EXPECT_FALSE(scrubber.resumesAfterDrag());
    }
}

TEST(Scrubber, SaysOutputTimesAndStepsWithinTheOutput) {
    AxisRig rig;
    rig.cards(3);
    rig.trim(2, 8);
    Scrubber scrubber(rig.axis);
    EXPECT_EQ(scrubber.toolTip(), "Drag to look through the video");
    rig.preview->timeValue = 2;
    EXPECT_EQ(valueOf(&scrubber), "0:02.50 of 0:08.50");
    auto* actions = QAccessible::queryAccessibleInterface(&scrubber)->actionInterface();
    ASSERT_NE(actions, nullptr);
    rig.preview->playing = true;
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_FALSE(rig.preview->playing);
    EXPECT_EQ(rig.preview->timeValue, 3);
    rig.preview->timeValue = 8;
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(rig.preview->timeValue, 8);  // the end stays the end
    rig.preview->timeValue = -2.5;
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(rig.preview->timeValue, -2.5);
    EXPECT_EQ(valueOf(&scrubber), "0:00.00 of 0:08.50");
}

}  // namespace readout_test
}  // namespace nimbalo
