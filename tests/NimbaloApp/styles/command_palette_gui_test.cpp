// The command palette's panel: typing lists rows, the arrows move the
// accent fill, Return and Escape close it, with a picture of "zoom".
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include "../WidgetApp.h"
#include "../editing/EditingRig.h"
#include "NimbaloApp/styles/widgets/CommandPalette.h"
#include "support/Shots.h"

namespace nimbalo {
namespace command_palette_gui_test {

void press(QWidget* w, int key, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent down(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &down);
}

struct PaletteWidgetRig : test::EditingRig {
    NoteStandIn notes;
    std::unique_ptr<CommandPalette> palette;
    PaletteWidgetRig() {
        ensureWidgetApplication();
        ostrel::TouchSet set;
        for (double t : {3.0, 12.0, 22.0}) set.tracks.push_back(ostrel::TouchSet::tap(t, 0.5f, 0.5f));
        m().setTouches(set);
        m().window().setShowCommands(true);
        palette = std::make_unique<CommandPalette>(f(), &notes);
        palette->show();
        QCoreApplication::processEvents();
    }
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (auto* r : palette->rows()) out.push_back(r->command().title);
        return out;
    }
    int lit() {
        for (size_t i = 0; i < palette->rows().size(); ++i)
            if (palette->rows()[i]->highlighted()) return static_cast<int>(i);
        return -1;
    }
};

TEST(CommandPaletteWidget, TypingListsAndArrowsMoveTheFill) {
    PaletteWidgetRig rig;
    EXPECT_EQ(rig.palette->field()->placeholderText(), "Search actions, or tell Trevanta what to change");
    rig.palette->field()->setText("zoom");
    const auto titles = rig.titles();
    ASSERT_GE(titles.size(), 4u);
    EXPECT_EQ(titles[0], "Zoom to Area at Playhead");
    EXPECT_EQ(rig.lit(), 0);
    press(rig.palette->field(), Qt::Key_Down);
    EXPECT_EQ(rig.lit(), 1);
    press(rig.palette->field(), Qt::Key_Up);
    press(rig.palette->field(), Qt::Key_Up);
    EXPECT_EQ(rig.lit(), 0);
    EXPECT_LE(rig.palette->height(), 48 + 1 + CommandPalette::kMaxListHeight + CommandPalette::kBottom);
    QCoreApplication::processEvents();
    EXPECT_FALSE(saveShot(*rig.palette, "command-palette.png").empty());
}

TEST(CommandPaletteWidget, ReturnClosesThenRuns) {
    PaletteWidgetRig rig;
    rig.m().window().setTimelineZoom(3);
    rig.palette->field()->setText("zoom timeline");
    press(rig.palette->field(), Qt::Key_Return);
    EXPECT_FALSE(rig.m().window().showCommands());
    EXPECT_TRUE(rig.palette->field()->text().isEmpty());
    rig.clock.turn();
    EXPECT_EQ(rig.m().window().timelineZoom(), 1.0);
}

TEST(CommandPaletteWidget, CommandReturnGivesTheNote) {
    PaletteWidgetRig rig;
    rig.palette->field()->setText("qqq zzz");
    EXPECT_EQ(rig.titles(), (std::vector<std::string>{"Give this note: \u201Cqqq zzz\u201D"}));
    press(rig.palette->field(), Qt::Key_Return, Qt::ControlModifier);
    rig.clock.turn();
    EXPECT_EQ(rig.notes.given, (std::vector<std::string>{"qqq zzz"}));
}

TEST(CommandPaletteWidget, AStillWorkingNoteRowKeepsThePaletteAndItsText) {
    PaletteWidgetRig rig;
    rig.notes.busy = true;
    rig.palette->field()->setText("qqq zzz");
    ASSERT_EQ(rig.titles(), (std::vector<std::string>{"Trevanta is still on the last note"}));
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(20, 10), QPointF(20, 10), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(rig.palette->rows()[0], &click);
    press(rig.palette->field(), Qt::Key_Return);
    press(rig.palette->field(), Qt::Key_Return, Qt::ControlModifier);
    rig.clock.turn();
    EXPECT_TRUE(rig.m().window().showCommands());
    EXPECT_EQ(rig.palette->field()->text(), "qqq zzz");
    EXPECT_TRUE(rig.notes.given.empty());
}

TEST(CommandPaletteWidget, EscapeEmptiesAndCloses) {
    PaletteWidgetRig rig;
    rig.palette->field()->setText("nothing matches");
    press(rig.palette->field(), Qt::Key_Escape);
    EXPECT_FALSE(rig.m().window().showCommands());
    EXPECT_TRUE(rig.palette->field()->text().isEmpty());
}

TEST(CommandPaletteWidget, ClosedFromOutsideItOpensAgainEmpty) {
    PaletteWidgetRig rig;
    rig.palette->field()->setText("zoom");
    press(rig.palette->field(), Qt::Key_Down);
    rig.m().window().setShowCommands(false);  // the menu or the window's Esc
    rig.palette->hide();
    rig.m().window().setShowCommands(true);
    rig.palette->show();
    EXPECT_TRUE(rig.palette->field()->text().isEmpty());
    EXPECT_EQ(rig.palette->session().query(), "");
    EXPECT_EQ(rig.lit(), 0);
    EXPECT_GT(rig.palette->rows().size(), 40u);  // every enabled row again
}

}  // namespace command_palette_gui_test
}  // namespace nimbalo
