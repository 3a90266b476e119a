// The menu bar, the palette and the window's keys as projections of the one
// command catalogue: each item, row and key a command's is that command's
// alone, with its row's title, shortcut and rule (the File menu's document
// items too), no shortcut text or key is bound twice in one context, and a
// command the menu and the palette both list is enabled alike in each.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "MenuRig.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/editing/palette/PaletteCommand.h"
#include "NimbaloApp/model/KeyMap.h"

namespace nimbalo {
namespace command_projections_test {

using test::MenuRig;

fakes::FakePreview& fake(ProjectDocument* d) { return dynamic_cast<fakes::FakePreview&>(d->model().query()); }

// Every item of the bar below `menu` that is a catalogue command, by command.
void commandItems(const MenuSpec& menu, std::multimap<CommandId, const MenuSpec*>& out) {
    for (const auto& s : menu.submenu) {
        if (s.command) out.insert({*s.command, &s});
        commandItems(s, out);
    }
}

// Every item below `menu` that is neither a catalogue command nor one of
// the menus' own, and every own item that claims a command.
void strays(const MenuSpec& menu, std::vector<std::string>& out) {
    for (const auto& s : menu.submenu) {
        if (s.isSeparator()) continue;
        if (Menus::isOwnItem(s.id)) {
            if (s.command) out.push_back(s.id + " (own, with a command)");
            continue;
        }
        if (s.isMenu()) {
            strays(s, out);
        } else if (!s.command) {
            out.push_back(s.id);
        }
    }
}

// The palette's own rows (PaletteCommand.h): choices of a family, the device
// group's link, the inspector's row and Open Recording….
bool ownRow(const std::string& title) {
    for (const char* family : {"Foldcast: ", "Layout: ", "Format: ", "Motion: ", "Look: "})
        if (title.starts_with(family)) return true;
    return title == "Link Device Group" || title == "Unlink Device Group" || title == "Hide Inspector" ||
           title == "Show Inspector" || title == "Open Recording\u2026";
}

void shortcuts(const MenuSpec& menu, std::multimap<std::string, const MenuSpec*>& out) {
    for (const auto& s : menu.submenu) {
        if (!s.shortcut.empty()) out.insert({KeyMap::text(s.shortcut), &s});
        shortcuts(s, out);
    }
}

ostrel::AudioSettings oneMusicClip() {
    ostrel::AudioSettings audio;
    auto clip = ostrel::AudioClip::make("/music/Song.m4a", ostrel::AudioLane::music, 0);
    clip.duration = 8;
    audio.clips.push_back(clip);
    return audio;
}

struct State {
    const char* name;
    std::function<ProjectDocument*(MenuRig&)> make;
};

const std::vector<State>& states() {
    static const std::vector<State> all = {
        {"no recording", [](MenuRig& r) { return r.window(); }},
        {"a recording",
         [](MenuRig& r) {
             ProjectDocument* d = r.window("Take.mov");
             fake(d).timeValue = 4;
             return d;
         }},
        {"a screenshot with audio",
         [](MenuRig& r) {
             ProjectDocument* d = r.window("Shot.png", 3);
             fake(d).still = true;
             fake(d).timeValue = 3;
             d->model().setAudio(oneMusicClip());
             return d;
         }},
        {"locked lanes",
         [](MenuRig& r) {
             ProjectDocument* d = r.window("Take.mov");
             for (int lane = 0; lane <= int(ostrel::TrackLane::cover); ++lane)
                 d->model().setLocked(ostrel::TrackLane(lane), true);
             return d;
         }},
        {"a selection of 3 items",
         [](MenuRig& r) {
             ProjectDocument* d = r.window("Take.mov");
             AppModel& m = d->model();
             std::vector<ostrel::Title> titles(3);
             for (size_t i = 0; i < titles.size(); ++i) titles[i].start = double(i);
             m.setTitles(titles);
             m.select(Selection::title(titles[0].id));
             m.toggleInSelection(Selection::title(titles[1].id));
             m.toggleInSelection(Selection::title(titles[2].id));
             m.setAudio(oneMusicClip());
             return d;
         }},
        {"a title's text typed",
         [](MenuRig& r) {
             ProjectDocument* d = r.window("Take.mov");
             d->features().items.addTitle();
             return d;
         }},
    };
    return all;
}

TEST(CommandProjections, EachItemRowAndKeyIsOneCommandsAndEnabledAlikeInMenuAndPalette) {
    for (const auto& state : states()) {
        SCOPED_TRACE(state.name);
        MenuRig rig;
        ProjectDocument* d = state.make(rig);
        Features& f = d->features();
        const MenuSpec bar = rig.bar();
        std::multimap<CommandId, const MenuSpec*> items;
        commandItems(bar, items);
        std::vector<std::string> stray;
        strays(bar, stray);
        EXPECT_EQ(stray, std::vector<std::string>{});
        const auto rows = paletteCommands(f);
        std::map<CommandId, const PaletteCommand*> rowOf;
        for (const auto& row : rows) {
            EXPECT_NE(row.command.has_value(), ownRow(row.title)) << row.title;
            if (!row.command) continue;
            const Command& c = Commands::get(*row.command);
            EXPECT_TRUE(rowOf.insert({c.id, &row}).second) << c.name << " has two rows";
            EXPECT_EQ(row.title, c.paletteTitle(f));
            EXPECT_EQ(row.shortcut, KeyMap::text(c.shortcut));
            EXPECT_EQ(row.group, c.palette.group);
            EXPECT_EQ(row.enabled, c.enabled(f)) << c.name;
        }
        int both = 0;
        // Bold takes the split's slot while a title's text is typed.
        const bool typing = d->model().window().editingTitle().has_value();
        for (const auto& c : Commands::all()) {
            SCOPED_TRACE(c.name);
            EXPECT_LE(items.count(c.id), 1u);
            const bool slotLeft = c.id == CommandId::bold ? !typing : c.id == CommandId::splitAtPlayhead && typing;
            EXPECT_EQ(c.menu != CommandMenu::none && !slotLeft, items.count(c.id) == 1);
            EXPECT_EQ(!c.palette.group.empty() && (!c.palette.shown || c.palette.shown(f)), rowOf.count(c.id) == 1);
            const auto item = items.find(c.id);
            if (item == items.end()) continue;
            EXPECT_EQ(item->second->shortcut, c.keys.empty() ? c.shortcut : "");
            EXPECT_EQ(item->second->enabled, c.enabled(f));
            // The row's title for the state (a toggle keeps its own and shows a
            // check), with the key named when the window takes it itself.
            std::string title = c.checked ? c.title : c.titleFor(f);
            if (!c.keys.empty()) title += "  (" + KeyMap::text(c.shortcut) + ")";
            EXPECT_EQ(item->second->title, title);
            if (const auto row = rowOf.find(c.id); row != rowOf.end()) {
                EXPECT_EQ(item->second->enabled, row->second->enabled);
                ++both;
            }
        }
        EXPECT_GE(both, 12);

        // One shortcut, one item; a palette row showing a menu's shortcut is
        // that item's command.
        std::multimap<std::string, const MenuSpec*> keys;
        shortcuts(bar, keys);
        for (const auto& [text, item] : keys) EXPECT_EQ(keys.count(text), 1u) << text << " " << item->id;
        // Rows of the palette's own that show a menu's shortcut; each differs
        // from its menu item in what it does or when it can.
        const std::set<std::string> ownRows = {"Open Recording\u2026", "Hide Inspector", "Show Inspector"};
        for (const auto& row : rows) {
            if (row.shortcut.empty() || row.shortcut == "Space") continue;
            const auto item = keys.find(row.shortcut);
            ASSERT_NE(item, keys.end()) << row.title;
            if (ownRows.count(row.title)) continue;
            // While a title's text is typed the slot's other command holds the key.
            if (item->second->command && !Commands::get(*item->second->command).shortcutContext.empty()) continue;
            EXPECT_EQ(item->second->command, row.command) << row.title;
        }
    }
}

TEST(CommandProjections, NoKeyIsBoundTwiceInOneContextAndEachGivesItsCommand) {
    std::map<std::pair<bool, int>, CommandId> codes;     // (selection context, key code)
    std::map<std::pair<bool, char>, CommandId> letters;  // (selection context, letter)
    std::set<std::string> menuShortcuts;
    for (const auto& c : Commands::all()) {
        SCOPED_TRACE(c.name);
        for (bool selection : {false, true}) {
            for (const auto& b : selection ? c.selectionKeys : c.keys) {
                if (b.keyCode) {
                    EXPECT_TRUE(codes.insert({{selection, *b.keyCode}, c.id}).second) << *b.keyCode;
                }
                if (b.letter) {
                    EXPECT_TRUE(letters.insert({{selection, *b.letter}, c.id}).second) << *b.letter;
                }
                if (selection) continue;
                const KeyPress press{b.keyCode.value_or(-1), b.letter ? std::string(1, *b.letter) : "", 0};
                EXPECT_EQ(Commands::command(press), c.id);
            }
        }
        // A shortcut no key of the window takes is the menu bar's, in its
        // context (Bold holds ⌘B only while a title's text is typed).
        if (c.keys.empty() && c.selectionKeys.empty() && !c.shortcut.empty()) {
            EXPECT_TRUE(menuShortcuts.insert(c.shortcutContext + "|" + c.shortcut).second) << c.shortcut;
        }
    }
}

TEST(CommandProjections, SplitOnAScreenshotWithMusicIsDisabledInMenuAndPaletteAlike) {
    MenuRig rig;
    ProjectDocument* d = rig.window("Shot.png", 3);
    fake(d).still = true;
    fake(d).timeValue = 3;
    d->model().setAudio(oneMusicClip());
    const auto rows = paletteCommands(d->features());
    const auto split = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.title == "Split at Playhead"; });
    ASSERT_NE(split, rows.end());
    EXPECT_EQ(split->command, CommandId::splitAtPlayhead);
    EXPECT_FALSE(split->enabled);
    EXPECT_FALSE(rig.item(rig.bar(), "playback.split").enabled);
    const auto clips = d->model().audio().allClips();
    split->run();  // chosen anyway: the command checks again and leaves the clip whole
    EXPECT_EQ(d->model().audio().allClips(), clips);
}

}  // namespace command_projections_test
}  // namespace nimbalo
