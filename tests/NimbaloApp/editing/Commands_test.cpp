// The command catalogue: every command is declared once, with its own id,
// name, title and keys, and the window's key handler does exactly what the
// catalogue says a key's command does, when the catalogue says it can.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/editing/commands/Commands.h"

namespace nimbalo {
namespace {

using test::ModelRig;

const KeyFocus kKeyWindow{true, false, Responder::view};

TEST(Commands, EachHasItsOwnIdNameTitleAndKeys) {
    const std::map<int, std::string> keyCodeShortcuts = {
        {KeyCode::space, "Space"}, {KeyCode::escape, "Esc"}, {KeyCode::leftArrow, "←"}, {KeyCode::rightArrow, "→"},
        {KeyCode::home, "Home"},   {KeyCode::end, "End"}};
    std::set<std::string> names;
    std::set<int> keyCodes;
    std::set<char> letters;
    const auto& all = Commands::all();
    for (size_t i = 0; i < all.size(); ++i) {
        const Command& c = all[i];
        SCOPED_TRACE(c.name);
        // get() indexes the table, so the table must follow the enum.
        EXPECT_EQ(c.id, CommandId(i));
        EXPECT_EQ(&Commands::get(c.id), &c);
        EXPECT_TRUE(names.insert(c.name).second);
        EXPECT_FALSE(c.name.empty());
        EXPECT_FALSE(c.title.empty());
        // A key of the window is shown; every command is reached somewhere.
        if (!c.keys.empty() || !c.selectionKeys.empty()) {
            EXPECT_FALSE(c.shortcut.empty());
        }
        EXPECT_TRUE(c.menu != CommandMenu::none || !c.palette.group.empty() || !c.keys.empty() ||
                    !c.selectionKeys.empty() || !c.contextMenu.empty() || c.boundByControl);
        EXPECT_TRUE(c.enabled && c.run);
        for (const auto& key : c.keys) {
            ASSERT_NE(key.keyCode.has_value(), key.letter.has_value());
            if (key.keyCode) {
                EXPECT_TRUE(keyCodes.insert(*key.keyCode).second) << *key.keyCode;
                EXPECT_EQ(c.shortcut, keyCodeShortcuts.at(*key.keyCode));
            } else {
                EXPECT_TRUE(letters.insert(*key.letter).second) << *key.letter;
                EXPECT_TRUE(std::islower(static_cast<unsigned char>(*key.letter)));
                EXPECT_EQ(c.shortcut, std::string(1, char(std::toupper(*key.letter))));
            }
        }
    }
}

// What a command may change, to compare a key press with a direct run.
struct Outcome {
    std::vector<std::string> log;
    double time = 0;
    bool playing = false;
    std::vector<std::pair<std::optional<double>, std::optional<double>>> trimEnds;
    TimelineTool tool = TimelineTool::select;
    bool snapping = false;
    bool drawingCensor = false;
    int64_t revision = 0;
    std::optional<std::string> notice;
    bool operator==(const Outcome&) const = default;
};

Outcome outcome(ModelRig& rig) {
    auto& m = rig.m();
    const auto& p = *rig.preview;
    return {p.log,        p.timeValue,       p.playing,  p.trimEnds,        m.window().timelineTool(),
            m.window().snapping(), m.window().drawingCensor(), m.revision(), m.window().timelineNotice()};
}

KeyPress press(const KeyBinding& key, bool shift) {
    const uint32_t flags = shift ? KeyFlag::shift : 0;
    if (key.keyCode) return KeyPress{*key.keyCode, {}, flags};
    return KeyPress{-1, std::string(1, *key.letter), flags};
}

TEST(Commands, EachKeyRunsItsCommandWhenItCanRunAndIsPassedOnWhenNot) {
    struct State {
        const char* name;
        bool footage;
        std::function<void(ModelRig&)> set;
        bool everyCommandActs;  // every enabled command changes something here
    };
    const std::vector<State> states = {
        {"no recording", false,
         [](ModelRig& r) {
             r.m().window().setDrawingCensor(true);
             r.m().window().setTimelineTool(TimelineTool::slip);
         },
         false},
        {"idle", true, [](ModelRig&) {}, false},
        {"busy", true,
         [](ModelRig& r) {
             r.preview->timeValue = 2;
             r.m().window().setDrawingCensor(true);
             r.m().window().setTimelineTool(TimelineTool::slip);
         },
         true},
    };
    for (const auto& state : states) {
        for (const auto& command : Commands::all()) {
            for (const auto& key : command.keys) {
                for (bool shift : {false, true}) {
                    SCOPED_TRACE(std::string(state.name) + " " + command.name + (shift ? " shift" : ""));
                    auto fresh = [&] {
                        auto rig = std::make_unique<ModelRig>(state.footage);
                        state.set(*rig);
                        rig->preview->log.clear();
                        return rig;
                    };
                    auto pressed = fresh();
                    auto ran = fresh();
                    const auto untouched = outcome(*fresh());
                    const bool enabled = command.enabled(ran->f());
                    if (enabled) command.run(ran->f(), CommandCall{shift});

                    EXPECT_EQ(Commands::handleKey(pressed->f(), press(key, shift), kKeyWindow), enabled);
                    EXPECT_TRUE(outcome(*pressed) == outcome(*ran));
                    if (!enabled) {
                        EXPECT_TRUE(outcome(*pressed) == untouched);
                    }
                    if (state.everyCommandActs) {
                        EXPECT_TRUE(enabled);
                        EXPECT_FALSE(outcome(*pressed) == untouched);
                    }
                }
            }
        }
    }
}

TEST(Commands, SplitNeedsARecordingThatCanBeCut) {
    const Command& split = Commands::get(CommandId::splitAtPlayhead);
    EXPECT_TRUE(split.keys.empty());  // a menu shortcut, never a key of the window
    ModelRig empty(false);
    EXPECT_FALSE(split.enabled(empty.f()));
    ModelRig still;
    still.preview->still = true;
    still.m().setSourceDuration(6);
    EXPECT_FALSE(split.enabled(still.f()));
    ModelRig rig;
    rig.m().setSourceDuration(10);
    rig.preview->timeValue = 4;
    ASSERT_TRUE(split.enabled(rig.f()));
    split.run(rig.f(), {});
    ASSERT_TRUE(rig.m().edits());
    EXPECT_EQ(rig.m().edits()->segments.size(), 2u);
}

// In 3 and Out 7 of a 22 s recording: Home and End stop at the range's
// edges first and go on to the recording's from there; with cards showing,
// the range's edges are the cards' own.
TEST(Commands, HomeAndEndGoToTheRangeThenToTheRecording) {
    struct Press {
        CommandId key;
        double from;
        double lands;
    };
    struct Case {
        const char* name;
        ostrel::CardTiming cards;
        double timelineEnd;
        std::vector<Press> presses;
    };
    using enum CommandId;
    const std::vector<Case> cases = {
        {"range", ostrel::CardTiming(4), 22,
         {{goToStart, 12, 3}, {goToStart, 3, 0}, {goToStart, 0, 3}, {goToEnd, 5, 7}, {goToEnd, 7, 22},
          {goToEnd, 22, 7}, {goToStart, 25, 3}}},
        {"cards", ostrel::CardTiming(4, 2, 1), 22.4, {{goToStart, 12, -1.5}, {goToStart, -1.5, -1.5}, {goToEnd, 5, 22.4}}},
    };
    for (const auto& c : cases) {
        ModelRig rig;
        rig.preview->trimTo(3, 7);
        rig.preview->durationValue = 22;
        rig.preview->cardTimingValue = c.cards;
        rig.preview->timelineEndValue = c.timelineEnd;
        for (const auto& p : c.presses) {
            SCOPED_TRACE(std::string(c.name) + " " + Commands::get(p.key).name + " from " + std::to_string(p.from));
            rig.preview->timeValue = p.from;
            rig.preview->playing = true;
            ASSERT_TRUE(Commands::handleKey(rig.f(), press(Commands::get(p.key).keys.front(), false), kKeyWindow));
            EXPECT_DOUBLE_EQ(rig.preview->time(), p.lands);
            EXPECT_FALSE(rig.preview->isPlaying());
        }
    }
}

// Every text a row gives a person names its key as Linux writes it: Save As
// shows the key it is bound to, not the one written in its row.
TEST(Commands, RowTextsNameKeysAsLinuxWritesThem) {
    const auto macWay = [](const std::string& text) {
        for (const char* glyph : {"\u2318", "\u2325", "\u21E7"})
            if (text.find(glyph) != std::string::npos) return true;
        return false;
    };
    ModelRig rig;
    for (const Command& c : Commands::all()) {
        SCOPED_TRACE(c.name);
        for (const std::string& text :
             {Commands::buttonTip(c.id), Commands::withKey(c.id, "{key}"), Commands::withKey(c.id, "({shift+key})"), c.help,
              c.titleFor(rig.f()), c.paletteTitle(rig.f())})
            EXPECT_FALSE(macWay(text)) << text;
    }
    EXPECT_EQ(Commands::withKey(CommandId::saveDocumentAs, "{key}"), "Ctrl+Shift+S");
    EXPECT_EQ(Commands::buttonTip(CommandId::splitAtPlayhead),
              "Split at the playhead (Ctrl+B): a clip, or the selected audio clip");
    EXPECT_EQ(Commands::withKey(CommandId::stepBack, "{key}, {shift+key} a second"), "\u2190, Shift+\u2190 a second");
    EXPECT_EQ(Commands::withKey(CommandId::zoomOutTimeline, "{key}"), "Ctrl+\u2212");
}

}  // namespace
}  // namespace nimbalo
