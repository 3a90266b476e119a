// The timeline's context menus as projections of the command catalogue:
// every item is a row's or one of the few listed as the menus' own, every
// row a context menu names is offered by one, and the keys the controls
// hold are rows too.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "EventRig.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/kit/CommandItems.h"
#include "NimbaloApp/kit/MenuInputs.h"
#include "NimbaloApp/timeline/AddToolsMenus.h"
#include "NimbaloApp/timeline/AudioRows.h"
#include "NimbaloApp/timeline/ClipMenus.h"
#include "NimbaloApp/timeline/EventMenu.h"
#include "NimbaloApp/timeline/TimelinePanelMenus.h"

namespace nimbalo {
namespace context_menu_commands_test {

using ostrel::Uuid;

// A project with something of every kind a context menu is opened on.
struct ContextRig : test::EventRig {
    ostrel::DeviceTrack phone = ostrel::DeviceTrack::make(Uuid::random(), "Phone", "a.mov", 5, 0);
    ostrel::DeviceTrack pad = ostrel::DeviceTrack::make(Uuid::random(), "Pad", "b.mov", 5, 0);
    std::vector<Uuid> bars;
    ostrel::AudioClip song = ostrel::AudioClip::make("/music/Song.m4a", ostrel::AudioLane::music, 0);

    ContextRig() {
        ostrel::EditList cut;
        for (auto [s, e] : {std::pair{0.0, 3.0}, {3.0, 6.0}, {6.0, 10.0}})
            cut.segments.push_back(ostrel::EditSegment::make(s, e));
        m().setEdits(cut);
        m().setExtraTracks({phone, pad});
        song.duration = 4;
        m().updateAudio([&](auto& a) { a.clips.push_back(song); });
        ostrel::TouchSet touches;
        touches.tracks = {ostrel::TouchSet::tap(2, 0.5f, 0.5f)};
        m().setTouches(touches);
        auto cards = m().cards();
        cards.intro = true;
        m().setCards(cards);
        bars = {title(0, 1),    callout(1, 1),      caption(2, 3),         shot(3, 2),
                keyMove(5, 2, {0, 1}, true), rotation(6), fold(7), censor(8, 9)};
        settle();
    }

    // Every context menu of the timeline, by name.
    std::map<std::string, std::vector<MenuSpec>> menus() {
        std::map<std::string, std::vector<MenuSpec>> out;
        const auto segments = f().clips.clipSegments();
        for (size_t i = 0; i < segments.size(); ++i)
            out["clip " + std::to_string(i)] = clipmenus::clipMenu(f(), int(i), segments[i].label);
        out["recording"] = clipmenus::recordingMenu(f());
        out["still length"] = clipmenus::stillLengthMenu(f(), 4);
        out["audio clip"] = audiotrack::clipMenu(f(), song, true);
        out["audio add"] = audiotrack::addMenu(f());
        out["device label"] = panelmenus::deviceLabel(f(), phone.id, [] {});
        out["device clip"] = panelmenus::deviceClip(f(), pad.id);
        out["cover"] = panelmenus::cover(f());
        out["card"] = panelmenus::cardTile(f(), ostrel::CardKind::intro, [] {});
        MenuInputs in;
        in.featuresOf = [this](const AppModel&) { return &f(); };
        out["add track"] = addtools::track(in, f());
        for (size_t i = 0; i < bars.size(); ++i) out["bar " + std::to_string(i)] = EventMenu::menu(f(), bar(bars[i]));
        // A selected bar speaks for the whole selection.
        m().setSelection({Selection::title(bars[0]), Selection::caption(bars[2])});
        out["selected bars"] = EventMenu::menu(f(), bar(bars[0]));
        return out;
    }
};

// The items below `items` that are neither a row's nor the menus' own, and
// the rows the items are of.
void walk(const std::vector<MenuSpec>& items, std::vector<std::string>& strays, std::set<CommandId>& rows) {
    for (const auto& item : items) {
        if (item.isSeparator()) continue;
        if (item.isMenu()) {
            walk(item.submenu, strays, rows);
        } else if (item.command) {
            rows.insert(*item.command);
        } else if (!Menus::isOwnContextItem(item.id)) {
            strays.push_back(item.id);
        }
    }
}

TEST(ContextMenuCommands, EveryItemIsARowsOrListedAndEveryContextRowIsOffered) {
    ContextRig rig;
    std::set<CommandId> offered;
    for (const auto& [name, items] : rig.menus()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(items.empty());
        std::vector<std::string> strays;
        walk(items, strays, offered);
        EXPECT_EQ(strays, std::vector<std::string>{});
    }
    for (const auto& c : Commands::all()) {
        if (c.contextMenu.empty()) continue;
        EXPECT_TRUE(offered.count(c.id)) << c.name << " is named for the " << c.contextMenu
                                         << " menu but no context menu offers it";
    }
    // The clipboard, split and delete items named in the menus are the rows
    // the menu bar and the keys run.
    for (CommandId id : {CommandId::copy, CommandId::duplicate, CommandId::deleteItems, CommandId::copyStyle,
                         CommandId::pasteStyle, CommandId::splitAtPlayhead, CommandId::splitAudioClip})
        EXPECT_TRUE(offered.count(id)) << Commands::get(id).name;
}

// Every row is reached (Commands.EachHasItsOwnIdNameTitleAndKeys); a key a
// control holds is its row's alone.
TEST(ContextMenuCommands, TheControlsKeysAreRowsTheMenuBarLeavesAlone) {
    for (const auto& c : Commands::all()) {
        SCOPED_TRACE(c.name);
        if (c.boundByControl) {
            EXPECT_FALSE(c.shortcut.empty());
            EXPECT_EQ(c.menu, CommandMenu::none);  // the menu bar would bind the key twice
        }
    }
    EXPECT_EQ(Commands::get(CommandId::editTimingAndTitles).shortcut, "\u2318\u21A9");
    EXPECT_EQ(Commands::get(CommandId::showLooks).shortcut, "\u2318L");
    EXPECT_EQ(Commands::get(CommandId::stopRecording).shortcut, "\u2318.");
}

// Rows that act on the item a menu was opened on: a call names it; a call
// without one changes nothing.
TEST(ContextMenuCommands, ItemRowsActOnTheCalledItemAndNothingWithoutOne) {
    ContextRig rig;
    const Command& remove = Commands::get(CommandId::deleteItem);
    EXPECT_FALSE(remove.canRun(rig.f(), CommandCall{}));
    EXPECT_FALSE(remove.canRun(rig.f(), CommandCall{.items = {Selection::music()}}));
    // The delete of one bar leaves the rest of the selection.
    rig.m().setSelection({Selection::title(rig.bars[0]), Selection::caption(rig.bars[2])});
    ASSERT_TRUE(remove.canRun(rig.f(), CommandCall{.items = {Selection::title(rig.bars[0])}}));
    remove.run(rig.f(), CommandCall{.items = {Selection::title(rig.bars[0])}});
    EXPECT_TRUE(rig.m().titles().empty());
    EXPECT_EQ(rig.m().captions().cues.size(), 1u);

    const auto tracks = rig.m().extraTracks();
    for (CommandId id : {CommandId::deleteDeviceTrack, CommandId::duplicateDeviceTrack, CommandId::moveDeviceTrackDown}) {
        const Command& c = Commands::get(id);
        EXPECT_FALSE(c.canRun(rig.f(), CommandCall{})) << c.name;
        c.run(rig.f(), CommandCall{});
        EXPECT_EQ(rig.m().extraTracks(), tracks) << c.name;
    }
    // Duplicate is enabled for the items a menu speaks for before they are selected.
    rig.m().select(std::nullopt);
    const Command& duplicate = Commands::get(CommandId::duplicate);
    EXPECT_FALSE(duplicate.enabled(rig.f()));
    EXPECT_TRUE(duplicate.canRun(rig.f(), CommandCall{.items = {Selection::caption(rig.bars[2])}}));
}

}  // namespace context_menu_commands_test
}  // namespace nimbalo
