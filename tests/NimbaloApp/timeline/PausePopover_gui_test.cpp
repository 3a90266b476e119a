// The trim-pauses popover and button: the found state as the user sees it
// (saved as a picture), the kept length choice, the trim, and closing by a
// click outside clearing the timeline's marks, and the header button off
// without a recording to edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "../editing/EditingRig.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/widgets/ClipTools.h"
#include "NimbaloApp/timeline/widgets/PausePopover.h"
#include "NimbaloApp/timeline/widgets/TrimPausesButton.h"
#include "support/GuiApp.h"
#include "support/Shots.h"

namespace nimbalo {
namespace pause_popover_gui_test {

using ostrel::Pause;

struct PopoverRig : test::EditingRig {
    PopoverRig() {
        ensureApplication<QApplication>();
        f().timing.setPauses(std::vector<Pause>{{3, 6}, {10, 15}, {20, 24}});
    }
};

TEST(PausePopover, FoundShowsTheCountTheKeptLengthAndTheTrim) {
    PopoverRig rig;
    pausetrim::Button state(rig.f().timing, nullptr);
    int closed = 0;
    state.open();
    PausePopover pop(rig.f(), state, [&] { ++closed; });
    pop.show();
    QApplication::processEvents();
    ASSERT_EQ(pop.stage(), pausetrim::Stage::found);
    EXPECT_EQ(pop.foundText()->text().toStdString(),
              "Found 3 pauses where the screen sits still. They're highlighted in the timeline.");
    EXPECT_EQ(pop.trimButton()->text(), "Trim 3 Pauses");
    EXPECT_TRUE(pop.trimButton()->isDefault());
    ASSERT_EQ(pop.keepSegments().size(), 3U);
    EXPECT_TRUE(pop.keepSegments()[1]->isChecked());
    EXPECT_EQ(pop.keepSegments()[1]->text(), "0.6 s");
    const double after = rig.f().timing.durationAfterTrimmingPauses(0.6);
    EXPECT_EQ(pop.lengthLine()->text().toStdString(), pausetrim::lengthLine(30, after));
    EXPECT_FALSE(saveShot(pop, "pause-popover.png").empty());

    // A longer keep previews at once; Cancel closes.
    pop.keepSegments()[2]->click();
    EXPECT_EQ(rig.f().timing.pausePreviewKeep(), 1.0);
    pop.cancelButton()->click();
    EXPECT_EQ(closed, 1);
}

TEST(PausePopover, NothingToTrimOffersDoneAlone) {
    PopoverRig rig;
    rig.f().timing.setPauses(std::vector<Pause>{});
    pausetrim::Button state(rig.f().timing, nullptr);
    int closed = 0;
    PausePopover pop(rig.f(), state, [&] { ++closed; });
    pop.show();
    EXPECT_EQ(pop.stage(), pausetrim::Stage::nothing);
    EXPECT_TRUE(pop.doneButton()->isVisible());
    EXPECT_FALSE(pop.trimButton()->isVisible());
    pop.doneButton()->click();
    EXPECT_EQ(closed, 1);
}

TEST(TrimPausesButton, TrimmingOrAClickOutsideClosesAndClearsTheMarks) {
    PopoverRig rig;
    QWidget host;
    auto* button = new TrimPausesButton(rig.f(), false, &host);
    host.show();
    EXPECT_EQ(button->toolTip(), "Find pauses where nothing happens on screen and shorten them");
    button->click();
    ASSERT_TRUE(button->popover());
    EXPECT_EQ(rig.f().timing.pausePreviewKeep(), 0.6);
    // The popup hidden from outside (a click elsewhere) is a close.
    button->popover()->hide();
    EXPECT_FALSE(button->popover());
    EXPECT_FALSE(rig.f().timing.pausePreviewKeep());
    button->click();
    ASSERT_TRUE(button->popover());
    button->popover()->trimButton()->click();
    EXPECT_FALSE(button->popover());
    EXPECT_FALSE(rig.f().timing.pausePreviewKeep());
    EXPECT_EQ(rig.cut().segments.size(), 4U);
}

TEST(TrimPausesButton, OffWithoutAnEditableRecordingAndOnWithOne) {
    ensureApplication<QApplication>();
    test::ModelRig empty(false);  // nothing loaded: no search could start
    AxisPreview emptyAxis{*empty.preview};
    ClipTools off(empty.f(), emptyAxis);
    EXPECT_FALSE(off.pauses()->isEnabled());

    PopoverRig rig;
    AxisPreview axis{*rig.preview};
    ClipTools on(rig.f(), axis);
    EXPECT_TRUE(on.pauses()->isEnabled());
    EXPECT_TRUE(on.pauses()->isVisibleTo(&on));
}

}  // namespace pause_popover_gui_test
}  // namespace nimbalo
