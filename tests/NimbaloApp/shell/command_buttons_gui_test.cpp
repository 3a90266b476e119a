// The window's buttons as projections of the command catalogue, as its
// menus, keys, palette and context menus are: each button of the toolbar
// and the timeline's tools is its row's, with the row's title, its key in
// the tooltip, the row's rule and the row's work; and the pictures of the
// toolbar and the timeline's tools.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>

#include <map>
#include <set>
#include <string>

#include "EditorWindowRig.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/kit/widgets/CommandButton.h"
#include "NimbaloApp/model/KeyMap.h"
#include "NimbaloApp/timeline/widgets/ClipTools.h"
#include "NimbaloApp/timeline/widgets/SelectionTools.h"
#include "NimbaloApp/timeline/widgets/ZoomControls.h"
#include "support/Shots.h"

namespace nimbalo {
namespace command_buttons_gui_test {

using test::EditorWindowRig;

// Every command button of the window that is on screen, by row (the
// widgets carry no meta-object of their own, so the cast picks them out).
std::multimap<CommandId, CommandButton*> shownButtons(QWidget& window) {
    std::multimap<CommandId, CommandButton*> out;
    for (QToolButton* t : window.findChildren<QToolButton*>())
        if (auto* b = dynamic_cast<CommandButton*>(t); b && b->isVisibleTo(&window)) out.insert({b->command(), b});
    return out;
}

// The first child of kind W on screen.
template <class W>
W* childOf(QWidget& window) {
    for (QWidget* w : window.findChildren<QWidget*>())
        if (auto* found = dynamic_cast<W*>(w); found && found->isVisibleTo(&window)) return found;
    return nullptr;
}

std::string titleOf(const Command& c, const Features& f) {
    return c.button.title.empty() ? c.titleFor(f) : c.button.title;
}

// Holds one button to its row in the window's state now.
void expectRowsFace(const CommandButton& b, Features& f) {
    const Command& c = Commands::get(b.command());
    SCOPED_TRACE(c.name);
    const std::string tip = b.toolTip().toStdString();
    EXPECT_EQ(tip, Commands::buttonTip(c.id));
    if (!c.shortcut.empty()) {
        EXPECT_NE(tip.find(Commands::withKey(c.id, "{key}")), std::string::npos) << tip;
    }
    EXPECT_EQ(b.isEnabled(), c.button.explains || c.canRun(f, b.call()));
    if (b.toolButtonStyle() != Qt::ToolButtonIconOnly) {
        EXPECT_EQ(b.text().replace("&&", "&").toStdString(), titleOf(c, f));
    }
}

// The window in the states the buttons' rules tell apart.
struct State {
    const char* name;
    std::function<void(EditorWindowRig&)> make;
};

const std::vector<State>& states() {
    static const std::vector<State> all = {
        {"style", [](EditorWindowRig&) {}},
        {"edit at the whole video",
         [](EditorWindowRig& r) {
             r.f().modes.switchMode(AppMode::edit);
         }},
        {"edit zoomed in, inspector hidden",
         [](EditorWindowRig& r) {
             r.f().modes.switchMode(AppMode::edit);
             r.w().setTimelineZoom(5);
             r.w().setShowInspector(false);
         }},
        {"edit, two clips and three titles selected",
         [](EditorWindowRig& r) {
             r.f().modes.switchMode(AppMode::edit);
             ostrel::EditList cut;
             cut.segments = {ostrel::EditSegment::make(0, 1), ostrel::EditSegment::make(1, 2)};
             r.m().setEdits(cut);
             std::vector<ostrel::Title> titles(3);
             for (size_t i = 0; i < titles.size(); ++i) titles[i].start = 0.5 * double(i);
             r.m().setTitles(titles);
             r.m().select(Selection::title(titles[0].id));
             r.m().toggleInSelection(Selection::title(titles[1].id));
             r.m().toggleInSelection(Selection::title(titles[2].id));
         }},
        {"edit at the most zoom", [](EditorWindowRig& r) {
             r.f().modes.switchMode(AppMode::edit);
             r.w().setTimelineZoom(12);
         }},
    };
    return all;
}

TEST(CommandButtons, EachButtonShowsItsRowsTitleKeyAndRuleInEveryState) {
    std::set<CommandId> seen;
    for (const State& state : states()) {
        SCOPED_TRACE(state.name);
        EditorWindowRig rig;
        rig.window->resize(1400, 900);
        rig.window->show();
        state.make(rig);
        rig.settle();
        const auto buttons = shownButtons(*rig.window);
        EXPECT_FALSE(buttons.empty());
        for (const auto& [id, b] : buttons) {
            expectRowsFace(*b, rig.f());
            seen.insert(id);
        }
        // The freeze menu's button shows its row's key and rule too.
        if (ClipTools* tools = childOf<ClipTools>(*rig.window)) {
            const Command& freeze = Commands::get(CommandId::freezeFrame);
            EXPECT_EQ(tools->freeze()->toolTip().toStdString(), Commands::buttonTip(freeze.id));
            EXPECT_EQ(tools->freeze()->isEnabled(), freeze.enabled(rig.f()));
        }
    }
    // The buttons the window used to write by hand are all rows' now.
    for (CommandId id : {CommandId::splitAtPlayhead, CommandId::deleteClipAtPlayhead, CommandId::copy,
                         CommandId::duplicate, CommandId::deleteSelection, CommandId::clearSelection,
                         CommandId::zoomInTimeline, CommandId::zoomOutTimeline, CommandId::fitTimeline,
                         CommandId::importMedia, CommandId::autoCreate, CommandId::exportVideo,
                         CommandId::toggleInspector})
        EXPECT_TRUE(seen.count(id)) << Commands::get(id).name << " has no button of its row";
}

// A press does the row's work, and only while the row's rule holds.
TEST(CommandButtons, APressRunsTheRowAndTheHeadersFitFollowsTheMenusRule) {
    struct Case {
        CommandId id;
        std::function<void(EditorWindowRig&)> before;
        std::function<void(EditorWindowRig&)> check;
    };
    const auto inEdit = [](EditorWindowRig& r) { r.f().modes.switchMode(AppMode::edit); };
    const Case cases[] = {
        {CommandId::toggleInspector, inEdit, [](EditorWindowRig& r) { EXPECT_FALSE(r.w().showInspector()); }},
        {CommandId::zoomInTimeline, inEdit, [](EditorWindowRig& r) { EXPECT_DOUBLE_EQ(r.w().timelineZoom(), 1.5); }},
        {CommandId::zoomOutTimeline,
         [inEdit](EditorWindowRig& r) {
             inEdit(r);
             r.w().setTimelineZoom(3);
         },
         [](EditorWindowRig& r) { EXPECT_DOUBLE_EQ(r.w().timelineZoom(), 2); }},
        {CommandId::fitTimeline,
         [inEdit](EditorWindowRig& r) {
             inEdit(r);
             r.w().setTimelineZoom(5);
         },
         [](EditorWindowRig& r) { EXPECT_DOUBLE_EQ(r.w().timelineZoom(), 1); }},
        {CommandId::exportVideo, {}, [](EditorWindowRig& r) { EXPECT_EQ(r.w().mode(), AppMode::share); }},
        {CommandId::splitAtPlayhead,
         [inEdit](EditorWindowRig& r) {
             inEdit(r);
             r.document->model().transport().seek(1);
             r.settle();
         },
         [](EditorWindowRig& r) {
             ASSERT_TRUE(r.m().edits());
             EXPECT_EQ(r.m().edits()->segments.size(), 2u);
         }},
        {CommandId::clearSelection,
         [inEdit](EditorWindowRig& r) {
             inEdit(r);
             ostrel::Title title;
             r.m().setTitles({title});
             r.m().select(Selection::title(title.id));
         },
         [](EditorWindowRig& r) { EXPECT_FALSE(r.m().selection()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Commands::get(c.id).name);
        EditorWindowRig rig;
        rig.window->resize(1400, 900);
        rig.window->show();
        if (c.before) c.before(rig);
        rig.settle();
        const auto buttons = shownButtons(*rig.window);
        const auto b = buttons.find(c.id);
        ASSERT_NE(b, buttons.end());
        ASSERT_TRUE(b->second->isEnabled());
        b->second->click();
        rig.settle();
        c.check(rig);
    }

    // At the whole video the header's Fit is enabled as View › Fit Timeline
    // and the palette's row are, and a press there writes nothing.
    EditorWindowRig rig;
    rig.window->resize(1400, 900);
    rig.window->show();
    inEdit(rig);
    rig.settle();
    const Command& fit = Commands::get(CommandId::fitTimeline);
    EXPECT_TRUE(fit.enabled(rig.f()));
    const auto buttons = shownButtons(*rig.window);
    const auto b = buttons.find(CommandId::fitTimeline);
    ASSERT_NE(b, buttons.end());
    EXPECT_TRUE(b->second->isEnabled());
    int told = 0;
    const QPropertyNotifier zoomTold = rig.w().bindableTimelineZoom().addNotifier([&told] { ++told; });
    b->second->click();
    rig.settle();
    EXPECT_EQ(told, 0);
    EXPECT_DOUBLE_EQ(rig.w().timelineZoom(), 1);
}

TEST(CommandButtons, TheFooterEditButtonRunsTheRowItsKeyRuns) {
    EditorWindowRig rig;
    rig.window->resize(1400, 900);
    rig.window->show();
    rig.settle();
    QPushButton* edit = nullptr;
    for (QPushButton* b : rig.window->findChildren<QPushButton*>())
        if (b->text() == "Edit Timing && Titles" && b->isVisibleTo(rig.window)) edit = b;
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toolTip().toStdString(),
              "Add titles, zooms and blurs on the timeline (" + KeyMap::text(Commands::get(CommandId::goToEdit).shortcut) + ")");
    ASSERT_TRUE(Commands::get(CommandId::editTimingAndTitles).enabled(rig.f()));
    edit->click();
    rig.settle();
    EXPECT_EQ(rig.w().mode(), AppMode::edit);
}

TEST(CommandButtons, PicturesOfTheToolbarAndTheTimelinesTools) {
    EditorWindowRig rig;
    rig.window->resize(1400, 900);
    rig.window->show();
    rig.f().modes.switchMode(AppMode::edit);
    ostrel::Title title;
    rig.m().setTitles({title});
    rig.m().select(Selection::title(title.id));
    rig.w().setTimelineZoom(3);
    rig.settle();
    EXPECT_FALSE(saveShot(rig.toolbar(), "command_buttons_toolbar.png").empty());
    ClipTools* tools = childOf<ClipTools>(*rig.window);
    ASSERT_NE(tools, nullptr);
    QWidget* header = tools->parentWidget();
    while (header && header->parentWidget() && header->height() < 40) header = header->parentWidget();
    ASSERT_NE(header, nullptr);
    EXPECT_NE(childOf<SelectionTools>(*header), nullptr);
    EXPECT_FALSE(saveShot(*header, "command_buttons_timeline_tools.png").empty());
}

}  // namespace command_buttons_gui_test
}  // namespace nimbalo
