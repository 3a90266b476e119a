// The window's single-key commands: which keys it takes and when it leaves
// them to text fields, sheets, the palette and menu shortcuts; stepping the
// playhead; and the Split command.
#include <gtest/gtest.h>

#include "NimbaloApp/editing/EditRefusal.h"
#include "../model/ModelTestKit.h"
#include "NimbaloApp/editing/commands/Commands.h"

namespace nimbalo {
namespace {

using test::ModelRig;

KeyPress keyCode(int code, uint32_t flags = 0) { return KeyPress{code, {}, flags}; }
KeyPress letter(const std::string& c, uint32_t flags = 0) { return KeyPress{0x22, c, flags}; }

const KeyFocus kFront{true, false, Responder::view};

TEST(KeyTable, EachKeyGivesItsCommandWithOrWithoutModifiers) {
    struct Case {
        KeyPress key;
        std::optional<CommandId> command;
    };
    const std::vector<Case> cases = {
        {keyCode(KeyCode::space), CommandId::togglePlay},
        {keyCode(KeyCode::escape), CommandId::endMode},
        {keyCode(KeyCode::leftArrow), CommandId::stepBack},
        {keyCode(KeyCode::rightArrow), CommandId::stepForward},
        {keyCode(KeyCode::home), CommandId::goToStart},
        {keyCode(KeyCode::end), CommandId::goToEnd},
        {letter("i"), CommandId::markIn},
        {letter("I"), CommandId::markIn},
        {letter("o"), CommandId::markOut},
        {letter("j"), CommandId::backOneSecond},
        {letter("k"), CommandId::pause},
        {letter("l"), CommandId::play},
        {letter("v"), CommandId::selectTool},
        {letter("b"), CommandId::bladeTool},
        {letter("y"), CommandId::slipTool},
        {letter("n"), CommandId::toggleSnapping},
        {letter("x"), std::nullopt},
        {letter(""), std::nullopt},
        {letter("\xC3\xAF"), std::nullopt},  // a letter of another alphabet
    };
    const uint32_t modifiers[] = {0, KeyFlag::shift, KeyFlag::command, KeyFlag::option, KeyFlag::control,
                                  KeyFlag::shift | KeyFlag::command};
    for (const auto& c : cases) {
        for (uint32_t flags : modifiers) {
            KeyPress key = c.key;
            key.modifierFlags = flags;
            // The table itself ignores modifiers; the window's test decides.
            EXPECT_EQ(Commands::command(key), c.command) << key.keyCode << " " << key.characters << " " << flags;
            EXPECT_EQ(key.blockingModifier(), (flags & ~KeyFlag::shift) != 0);
        }
    }
}

TEST(KeyTable, QtKeyEventsBecomeKeyPresses) {
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers mods;
        QString text;
        KeyPress expected;
    };
    const std::vector<Case> cases = {
        {Qt::Key_Space, Qt::NoModifier, " ", KeyPress{KeyCode::space, " ", 0}},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", KeyPress{KeyCode::escape, "", 0}},
        {Qt::Key_Left, Qt::ShiftModifier, "", KeyPress{KeyCode::leftArrow, "", KeyFlag::shift}},
        {Qt::Key_Right, Qt::NoModifier, "", KeyPress{KeyCode::rightArrow, "", 0}},
        {Qt::Key_Home, Qt::NoModifier, "", KeyPress{KeyCode::home, "", 0}},
        {Qt::Key_End, Qt::ShiftModifier, "", KeyPress{KeyCode::end, "", KeyFlag::shift}},
        {Qt::Key_I, Qt::ShiftModifier, "I", KeyPress{-1, "i", KeyFlag::shift}},
        // Ctrl types a control character; the letter still comes from the key.
        {Qt::Key_I, Qt::ControlModifier, "\t", KeyPress{-1, "i", KeyFlag::command}},
        {Qt::Key_B, Qt::AltModifier, "b", KeyPress{-1, "b", KeyFlag::option}},
        {Qt::Key_N, Qt::MetaModifier, "n", KeyPress{-1, "n", KeyFlag::control}},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyTable::fromQt(c.qtKey, c.mods, c.text), c.expected) << c.qtKey;
}

TEST(KeyHandling, ModifiersOtherThanShiftLeaveKeysToTheMenus) {
    const uint32_t blocking[] = {KeyFlag::command, KeyFlag::option, KeyFlag::control};
    for (const auto& key : {keyCode(KeyCode::space), letter("i"), letter("b"), keyCode(KeyCode::rightArrow)}) {
        for (uint32_t flags : blocking) {
            ModelRig rig;
            rig.preview->log.clear();
            KeyPress k = key;
            k.modifierFlags = flags;
            EXPECT_FALSE(Commands::handleKey(rig.f(), k, kFront));
            EXPECT_TRUE(rig.preview->log.empty());
            EXPECT_EQ(rig.m().window().timelineTool(), TimelineTool::select);
        }
    }
    ModelRig rig;
    rig.preview->timeValue = 2;
    EXPECT_TRUE(Commands::handleKey(rig.f(), letter("I", KeyFlag::shift), kFront));
    ASSERT_EQ(rig.preview->trimEnds.size(), 1u);
    EXPECT_EQ(rig.preview->trimEnds[0], std::make_pair(std::optional<double>(2), std::optional<double>()));
}

TEST(KeyHandling, KeysGoToTheFocusedFieldSheetsAndOtherWindows) {
    struct Case {
        KeyFocus focus;
        bool taken;
    };
    const std::vector<Case> cases = {
        {{true, false, Responder::view}, true},
        {{true, false, Responder::none}, true},
        {{true, false, Responder::table}, true},
        {{std::nullopt, false, Responder::view}, true},  // a model that does not know its window
        {{false, false, Responder::view}, false},
        {{true, true, Responder::view}, false},
        {{true, false, Responder::text}, false},
        {{true, false, Responder::control}, false},
    };
    for (const auto& c : cases) {
        for (const auto& key : {keyCode(KeyCode::space), letter("k")}) {
            ModelRig rig;
            EXPECT_EQ(Commands::handleKey(rig.f(), key, c.focus), c.taken) << int(c.focus.firstResponder);
        }
    }
    ModelRig rig;
    rig.m().window().setShowExport(true);
    EXPECT_FALSE(Commands::handleKey(rig.f(), keyCode(KeyCode::space), kFront));
    ModelRig empty(false);
    EXPECT_FALSE(Commands::handleKey(empty.f(), keyCode(KeyCode::space), kFront));
    empty.m().setFootage(ostrel::Footage{});
    EXPECT_FALSE(Commands::handleKey(empty.f(), keyCode(KeyCode::space), kFront));
}

TEST(KeyHandling, ThePaletteTakesEveryKeyButEscapeWhichClosesIt) {
    ModelRig rig;
    rig.m().window().setShowCommands(true);
    EXPECT_FALSE(Commands::handleKey(rig.f(), keyCode(KeyCode::space), kFront));
    EXPECT_FALSE(rig.preview->playing);
    EXPECT_TRUE(Commands::handleKey(rig.f(), keyCode(KeyCode::escape), KeyFocus{false, true, Responder::text}));
    EXPECT_FALSE(rig.m().window().showCommands());
}

TEST(KeyHandling, EscapeEndsCanvasModesThenTheToolThenPassesOn) {
    ModelRig rig;
    auto& m = rig.m();
    m.window().setDrawingCensor(true);
    m.window().setTimelineTool(TimelineTool::blade);
    EXPECT_TRUE(Commands::handleKey(rig.f(), keyCode(KeyCode::escape), kFront));
    EXPECT_FALSE(m.window().drawingCensor());
    EXPECT_EQ(m.window().timelineTool(), TimelineTool::blade);
    EXPECT_TRUE(Commands::handleKey(rig.f(), keyCode(KeyCode::escape), kFront));
    EXPECT_EQ(m.window().timelineTool(), TimelineTool::select);
    EXPECT_FALSE(Commands::handleKey(rig.f(), keyCode(KeyCode::escape), kFront));
}

TEST(KeyHandling, ToolLettersToggleBackToSelect) {
    ModelRig rig;
    auto& m = rig.m();
    Commands::handleKey(rig.f(), letter("b"), kFront);
    EXPECT_EQ(m.window().timelineTool(), TimelineTool::blade);
    Commands::handleKey(rig.f(), letter("b"), kFront);
    EXPECT_EQ(m.window().timelineTool(), TimelineTool::select);
    Commands::handleKey(rig.f(), letter("b"), kFront);
    Commands::handleKey(rig.f(), letter("y"), kFront);
    EXPECT_EQ(m.window().timelineTool(), TimelineTool::slip);
    Commands::handleKey(rig.f(), letter("v"), kFront);
    EXPECT_EQ(m.window().timelineTool(), TimelineTool::select);
    const bool snapping = m.window().snapping();
    EXPECT_TRUE(Commands::handleKey(rig.f(), letter("n"), kFront));
    EXPECT_EQ(m.window().snapping(), !snapping);
}

TEST(KeyHandling, ArrowsStepInThirtiethsWithinTheCardAndTheEnd) {
    struct Case {
        double time;
        double intro;
        int key;
        uint32_t flags;
        double seeksTo;
    };
    const double end = 10;
    const std::vector<Case> cases = {
        {end - 1.5, 0, KeyCode::rightArrow, KeyFlag::shift, end - 0.5},
        {end - 0.5, 0, KeyCode::rightArrow, KeyFlag::shift, end},
        {0, 2.5, KeyCode::leftArrow, 0, -1.0 / 30},
        {0, 2.5, KeyCode::leftArrow, KeyFlag::shift, -1.0},
        {-1.5, 2.5, KeyCode::leftArrow, KeyFlag::shift, -2.0},
        {0, 0.4, KeyCode::leftArrow, 0, 0},  // a card this short gives no room before 0
        {3, 0, KeyCode::rightArrow, 0, 3 + 1.0 / 30},
    };
    for (const auto& c : cases) {
        ModelRig rig;
        rig.preview->timeValue = c.time;
        rig.preview->cardTimingValue = ostrel::CardTiming(10, c.intro);
        rig.preview->timelineEndValue = end;
        rig.preview->playing = true;
        EXPECT_TRUE(Commands::handleKey(rig.f(), keyCode(c.key, c.flags), kFront));
        EXPECT_FALSE(rig.preview->playing);
        EXPECT_NEAR(rig.preview->timeValue, c.seeksTo, 1e-9) << c.time << " " << c.intro;
    }
    ModelRig tray;
    tray.m().window().setTrayHasFocus(true);
    EXPECT_FALSE(Commands::handleKey(tray.f(), keyCode(KeyCode::leftArrow), kFront));
    EXPECT_EQ(tray.preview->timeValue, 0);
}

TEST(KeyHandling, PlaybackLetters) {
    for (double t : {0.4, -1.0}) {
        ModelRig rig;
        rig.preview->timeValue = t;
        rig.preview->playing = true;
        EXPECT_TRUE(Commands::handleKey(rig.f(), letter("j"), kFront));
        EXPECT_FALSE(rig.preview->playing);
        EXPECT_EQ(rig.preview->timeValue, 0);
        EXPECT_EQ(rig.preview->log.back(), "seek");
        EXPECT_EQ(rig.preview->seeks.back(), 0);
    }
    ModelRig rig;
    Commands::handleKey(rig.f(), letter("l"), kFront);
    Commands::handleKey(rig.f(), letter("l"), kFront);
    EXPECT_EQ(std::count(rig.preview->log.begin(), rig.preview->log.end(), "play"), 1);
    Commands::handleKey(rig.f(), letter("k"), kFront);
    EXPECT_FALSE(rig.preview->playing);
    Commands::handleKey(rig.f(), keyCode(KeyCode::space), kFront);
    EXPECT_TRUE(rig.preview->playing);
}

TEST(KeyHandling, MarkOutRecordsPendingChangesFirst) {
    ModelRig rig;
    auto& m = rig.m();
    m.setMotion(ostrel::MotionPreset::orbitLow);  // not yet a step
    const int64_t before = m.revision();
    rig.preview->timeValue = 7;
    EXPECT_TRUE(Commands::handleKey(rig.f(), letter("o"), kFront));
    EXPECT_EQ(m.revision(), before + 1);
    EXPECT_EQ(m.history().back().motion, ostrel::MotionPreset::orbitLow);
    ASSERT_EQ(rig.preview->trimEnds.size(), 1u);
    EXPECT_EQ(rig.preview->trimEnds[0], std::make_pair(std::optional<double>(), std::optional<double>(7)));
}

TEST(Split, CutsTheRecordingAtThePlayhead) {
    ModelRig rig;
    auto& m = rig.m();
    m.setSourceDuration(10);
    rig.preview->timeValue = 4;
    refused(rig.m(), rig.f().clips.splitAtPlayhead());
    ASSERT_TRUE(m.edits());
    EXPECT_EQ(m.edits()->segments.size(), 2u);
    EXPECT_FALSE(m.window().timelineNotice());
    rig.settle();
    const int64_t steps = int64_t(m.history().size());

    // On the cut just made: nothing changes and no step is recorded.
    refused(rig.m(), rig.f().clips.splitAtPlayhead());
    rig.settle();
    EXPECT_EQ(m.edits()->segments.size(), 2u);
    EXPECT_EQ(int64_t(m.history().size()), steps);
    EXPECT_EQ(m.window().timelineNotice(), "Move the playhead inside a clip to split it (not on a cut or an end).");
}

TEST(Split, SaysWhyAWindowWithoutARecordingCannotSplit) {
    ModelRig still;
    still.preview->still = true;
    still.m().setSourceDuration(6);
    refused(still.m(), still.f().clips.splitAtPlayhead());
    EXPECT_EQ(still.m().window().timelineNotice(),
              "A screenshot has nothing to split. Split works on recordings and on audio clips.");
    ModelRig empty(false);
    refused(empty.m(), empty.f().clips.splitAtPlayhead());
    EXPECT_EQ(empty.m().window().timelineNotice(), "Open a recording to split it.");
    EXPECT_FALSE(empty.m().edits());
}

}  // namespace
}  // namespace nimbalo
