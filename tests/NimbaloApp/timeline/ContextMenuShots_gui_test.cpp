// Context menus made from the catalogue's rows, drawn as the timeline draws
// them: each action shows its row's title and enabled state, choosing one
// runs the row on the item the menu was opened on, and the pictures go to
// shots/ to be looked at.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

#include <string>
#include <vector>

#include "../WidgetApp.h"
#include "EventRig.h"
#include "NimbaloApp/timeline/AudioRows.h"
#include "NimbaloApp/timeline/EventMenu.h"
#include "NimbaloApp/timeline/widgets/ToolMenu.h"
#include "support/Shots.h"

namespace nimbalo {
namespace context_menu_shots_test {

void settleEvents() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The drawn menu's items, one per line: "-" for a divider, "(off)" after a
// disabled one, "[x]" before a checked one.
std::string drawn(QMenu* menu) {
    std::string out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out += "-\n";
            continue;
        }
        out += (a->isChecked() ? "[x] " : "") + a->text().toStdString() + (a->isEnabled() ? "" : " (off)") + "\n";
    }
    return out;
}

QAction* action(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// Shows the menu at the host's corner and saves its picture.
void showAndSave(QMenu* menu, QWidget& host, const std::string& name) {
    host.show();
    menu->popup(host.mapToGlobal(QPoint(0, 0)));
    settleEvents();
    EXPECT_FALSE(saveShot(*menu, name).empty());
    menu->hide();
}

TEST(ContextMenuShots, AnAudioClipsMenuIsItsRowsOnThatClip) {
    ensureWidgetApplication();
    test::EventRig rig;
    const auto clipId = rig.audioClip(2);
    const auto other = rig.audioClip(6);
    ostrel::TouchSet touches;
    touches.tracks = {ostrel::TouchSet::tap(2, 0.5f, 0.5f)};
    rig.m().setTouches(touches);
    rig.m().setSelection({Selection::audio(clipId), Selection::audio(other)});
    QWidget host;
    host.resize(320, 40);
    const auto clip = rig.m().audio().clips.front();
    QMenu* menu = specMenu(audiotrack::clipMenu(rig.f(), clip, true), &host);
    ASSERT_TRUE(menu);
    EXPECT_EQ(drawn(menu),
              "Loop to the End\nLower Under Recording Sound\nMove to Lane\nSplit at Playhead\nPut on Every Tap\n-\n"
              "Copy\nDuplicate\nDelete\n");
    showAndSave(menu, host, "context-menu-audio-clip.png");
    // Duplicate is the Edit menu's row, on this clip alone.
    action(menu, "Duplicate")->trigger();
    EXPECT_EQ(rig.m().audio().clips.size(), 3u);
    EXPECT_EQ(rig.m().allSelected().size(), 1u);
}

TEST(ContextMenuShots, ASelectedBarsMenuSpeaksForTheSelection) {
    ensureWidgetApplication();
    test::EventRig rig;
    const auto title = rig.title(0, 1);
    const auto cue = rig.caption(2, 3);
    rig.m().setSelection({Selection::title(title), Selection::caption(cue)});
    QWidget host;
    host.resize(320, 40);
    QMenu* menu = specMenu(EventMenu::menu(rig.f(), rig.bar(title)), &host);
    ASSERT_TRUE(menu);
    EXPECT_EQ(drawn(menu),
              "Copy 2 Items\nDuplicate 2 Items\nDelete 2 Items\n-\nCopy Style\nPaste Style\n"
              "Paste Style to All Titles\n-\nDelete Title\n");
    showAndSave(menu, host, "context-menu-event-bars.png");
    rig.settle();
    action(menu, "Delete 2 Items")->trigger();
    EXPECT_TRUE(rig.m().titles().empty());
    EXPECT_TRUE(rig.m().captions().cues.empty());
}

}  // namespace context_menu_shots_test
}  // namespace nimbalo
