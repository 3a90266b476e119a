// The window's notes against a scripted coding agent: the message and the
// command line it gets, its stream read into the note, the endings, the
// answer read back into takes, and the take actions on the model's history.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "../EditingRig.h"
#include "FakeAgentCli.h"
#include "NimbaloApp/editing/notes/NoteSession.h"
#include "NimbaloApp/model/Defaults.h"
#include "support/TextFiles.h"

namespace note_session_test {

using namespace nimbalo;
using nimbalo::test::EditingRig;
using ostrel::json::Value;

struct TempFolder {
    std::filesystem::path root;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "notes-XXXXXX").string();
        root = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    const std::filesystem::path& path() const { return root; }
};

using nimbalo::test::FakeCli;
using nimbalo::test::FakeRun;

struct NotesRig : EditingRig {
    TempFolder temp;
    FakeCli* cli = nullptr;
    std::vector<std::pair<size_t, std::optional<double>>> renders;

    NotesRig() {
        NoteSession::shared() = NoteSession::Tools{Path("/bin/true"), false, Path("/bin/true"), temp.path()};
        auto fake = std::make_unique<FakeCli>();
        cli = fake.get();
        n().setCli(std::move(fake));
        n().frames = [this](const std::vector<NoteSession::FrameJob>& jobs, std::optional<double> look, double,
                            int w, int h) {
            renders.emplace_back(jobs.size(), look);
            return std::vector<std::optional<QImage>>(jobs.size(), QImage(w, h, QImage::Format_ARGB32));
        };
    }
    using Path = std::filesystem::path;
    NoteSession& n() { return f().notes; }
    const CutNote& last() { return n().notes().back(); }
    void say(const std::string& bytes) { cli->chunk(bytes); }
    static std::string result(const std::string& text, bool error = false) {
        return Value{{"type", "result"}, {"result", text}, {"is_error", error}}.dump() + "\n";
    }
    // An edit the agent makes while the tool runs.
    void agentEdit(const std::string& text) {
        ostrel::Title t;
        t.text = text;
        auto titles = m().titles();
        titles.push_back(t);
        m().setTitles(titles);
    }
    void giveAndStart(const std::string& text = "Closer on this") {
        n().give(text);
        clock.turn();
        ASSERT_FALSE(cli->started.empty());
    }
};

TEST(NoteSession, loadSaveAndAvailability) {
    NotesRig rig;
    EXPECT_FALSE(rig.n().saved());
    rig.n().load({ostrel::ProjectNote{"Shorter intro", 1.5, 2, "the intro card", "Done.", false}});
    ASSERT_EQ(rig.n().notes().size(), 1u);
    EXPECT_TRUE(rig.last().fromFile);
    EXPECT_EQ(rig.last().state, NoteState::done);
    rig.n().load({ostrel::ProjectNote{"Other", 0, 0, std::nullopt, "x", false}});
    EXPECT_EQ(rig.last().text, "Shorter intro");

    // Stopped and failed notes are stored undone.
    rig.giveAndStart("Make it quicker");
    rig.say(NotesRig::result("", true));
    const auto saved = rig.n().saved();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 2u);
    EXPECT_EQ(saved->back().said, "It couldn't finish.");
    EXPECT_TRUE(saved->back().undone);
    EXPECT_FALSE(saved->front().undone);

    NoteSession::shared().server = rig.temp.path() / "missing";
    NoteSession::shared().claude.reset();
    NoteSession::shared().searchFailed = true;
    EXPECT_EQ(rig.n().unavailable(), NoteSession::kMissingTools);
    NoteSession::shared().server = "/bin/true";
    EXPECT_EQ(rig.n().unavailable(), NoteSession::kNoClaude);
    NoteSession::shared().claude = "/bin/true";
    Defaults settings(rig.temp.path() / "settings.json");
    EXPECT_EQ(NoteSession::unavailable(&settings), std::nullopt);
    settings.set("agentsWorkOnOpenProjects", false);
    EXPECT_EQ(NoteSession::unavailable(&settings), NoteSession::kAgentsOff);
}

// The window's notes go out with the project file and come back with it.
TEST(NoteSession, notesTravelWithTheProjectFile) {
    NotesRig rig;
    EXPECT_FALSE(rig.f().loading.projectFile(std::nullopt)->notes);
    rig.giveAndStart("Shorter intro");
    rig.say(NotesRig::result("Cut the intro to 2 s."));
    const auto file = rig.f().loading.projectFile(std::nullopt);
    ASSERT_TRUE(file && file->notes);
    ASSERT_EQ(file->notes->size(), 1u);
    EXPECT_EQ(file->notes->front().said, "Cut the intro to 2 s.");

    NotesRig other;
    other.f().loading.loadProject(*file, *rig.m().footage(), std::filesystem::path("/p/Demo.kestrune"), false, false);
    ASSERT_EQ(other.n().notes().size(), 1u);
    EXPECT_EQ(other.last().text, "Shorter intro");
    EXPECT_TRUE(other.last().fromFile);
    other.settle();
}

// History positions are absolute, so a note works the same once the
// history has dropped its oldest entries.
TEST(NoteSession, notesWorkPastTheHistoryCap) {
    NotesRig rig;
    for (size_t i = 0; i < AppModel::kMaxHistory + 10; ++i) {
        rig.agentEdit("Mine " + std::to_string(i));
        rig.settle();
    }
    rig.giveAndStart();
    const auto before = rig.m().titles();
    rig.agentEdit("First");
    rig.say(NotesRig::result("First take."));
    const auto id = rig.last().id;
    ASSERT_EQ(rig.last().takes.size(), 1u);
    EXPECT_EQ(*rig.last().historyAfter - rig.last().historyBefore, 1);
    rig.n().undo(id);
    rig.clock.advance(1);
    EXPECT_EQ(rig.m().titles(), before);
    EXPECT_TRUE(rig.last().undone);

    rig.n().anotherTake(id);
    rig.clock.advance(1);
    rig.agentEdit("Second");
    rig.say(NotesRig::result("Second take."));
    ASSERT_EQ(rig.last().takes.size(), 2u);
    rig.n().choose(0, id);
    rig.clock.advance(2);
    EXPECT_EQ(rig.last().take, 0u);
    EXPECT_EQ(rig.m().titles().back().text, "First");
    EXPECT_NE(rig.m().window().timelineNotice(), std::optional<std::string>(NoteSession::kChooseRefused));
}

TEST(NoteSession, openNoteClosesThePaletteAndAsksForFocus) {
    NotesRig rig;
    rig.m().window().setShowCommands(true);
    openNote(rig.f());
    EXPECT_FALSE(rig.m().window().showCommands());
    EXPECT_EQ(rig.m().window().inspectorTab(), InspectorTab::notes);
    openNote(rig.f());
    EXPECT_EQ(rig.n().focus(), 2);
}

TEST(NoteSession, messageAndArguments) {
    NotesRig rig;
    rig.preview->timeValue = 12.5;
    rig.preview->trimStartValue = 2.25;
    rig.m().select(Selection::censor(ostrel::Uuid::random()));
    rig.n().setSpot(NoteSpot{{0.5, 0.25}, {0.1, 0.1}});
    rig.giveAndStart("  Closer on this \n");
    const auto& args = rig.cli->started.back().args;
    ASSERT_EQ(args.size(), 23u);
    EXPECT_EQ(args[1],
              "Note: Closer on this\nPlayhead: 10.250 s.\nSelected: a blur.\nPointing at: (0.500, 0.250) on the "
              "recording's screen (0\u20131 from its top left, as zoom areas and taps are given).\nundo_group for "
              "every edit of this note: \"Closer on this\".\n\nThe project now:\nTitles: none.");
    EXPECT_EQ(args[0], "-p");
    EXPECT_EQ(args[10], "");
    EXPECT_EQ(args[18], "sonnet");
    EXPECT_EQ(args[20], "low");
    // In the tool list's order.
    EXPECT_NE(
        args[12].find("mcp__trevanta__describe_project,mcp__trevanta__trevanta_guide,mcp__trevanta__trevanta_status"),
        std::string::npos);
    EXPECT_EQ(NoteSession::allowedTools().size(), 19u);
    EXPECT_EQ(NoteSession::forbiddenTools().size(), 14u);
    EXPECT_FALSE(rig.n().spot());

    // The tools file names this window's project and nothing else.
    const auto file = NoteSession::toolsPath(rig.m().agentID());
    EXPECT_EQ(args[8], file.string());
    const Value tools = Value::parse(slurp(file));
    EXPECT_EQ(tools["mcpServers"]["trevanta"].size(), 2u);
    EXPECT_EQ(tools["mcpServers"]["trevanta"]["env"]["KESTRUNE_NOTES_PROJECT"], "live:" + rig.m().agentID());
    EXPECT_EQ(tools["mcpServers"]["trevanta"]["env"].size(), 2u);
    EXPECT_EQ(slurp(file).find(' '), std::string::npos);

    // A plain session id comes back with --resume; one that reads as an option never does.
    rig.say(R"({"type":"system","session_id":"--x"})" "\n");
    rig.say(R"({"type":"system","session_id":"ab-1_2"})" "\n" R"({"type":"system","session_id":"--x"})" "\n");
    rig.say(NotesRig::result("Done it."));
    rig.giveAndStart("Again");
    const auto& next = rig.cli->started.back().args;
    ASSERT_EQ(next.size(), 25u);
    EXPECT_EQ(next[23], "--resume");
    EXPECT_EQ(next[24], "ab-1_2");
}

TEST(NoteSession, longDescriptionIsCutAndTheToolStillStarts) {
    NotesRig rig;
    std::string big;
    while (big.size() < 200 * 1024) big += "A line of the project's description.\n";
    rig.cli->description = big;
    rig.giveAndStart();
    const auto& msg = rig.cli->started.back().args[1];
    EXPECT_LT(msg.size(), ostrel::Process::kMaxArgument);
    EXPECT_EQ(msg.back(), '.');
}

TEST(NoteSession, streamSetsTheStatus) {
    NotesRig rig;
    rig.giveAndStart();
    const auto use = [](const std::string& name, Value input) {
        Value item = {{"type", "tool_use"}, {"name", name}, {"input", input}};
        return Value{{"type", "assistant"}, {"message", {{"content", Value::array({item})}}}}.dump() + "\n";
    };
    const std::string line = use("mcp__trevanta__edit_camera", {{"time", 83.25}});
    rig.say(line.substr(0, 20));
    EXPECT_EQ(rig.last().status, "Reading the note");
    rig.say(line.substr(20));
    EXPECT_EQ(rig.last().status, "Moving the camera at 1:23.25");
    rig.say("not json\n[1]\n{\"type\":5}\n" + use("mcp__trevanta__set_style", {{"time", 1}}));
    EXPECT_EQ(rig.last().status, "Changing the look");
    rig.say(use("mystery", Value::object()));
    EXPECT_EQ(rig.last().status, "Working");
    EXPECT_EQ(NoteSession::doing("edit_camera", Value{{"time", "soon"}}), "Moving the camera");
    EXPECT_EQ(NoteSession::doing("edit_title", Value{{"at", 2}}), "Working on the words at 0:02.00");
}

TEST(NoteSession, endings) {
    struct Case {
        std::string out;
        int exit, signal;
        std::string err;
        NoteState state;
        std::string status;
    };
    const std::vector<Case> cases = {
        {NotesRig::result("", true), 0, 0, "", NoteState::failed, "It couldn't finish."},
        {NotesRig::result(""), 0, 0, "", NoteState::done, "Done."},
        {"", 1, 0, "first\nsecond\n", NoteState::failed, "second"},
        {"", 0, 15, "whatever", NoteState::stopped, "Stopped."},
        {"", 3, 0, "", NoteState::failed, "Claude Code stopped before finishing (exit 3)."},
        // A last line without its line feed still ends the run.
        {R"({"type":"result","result":"All set."})", 0, 0, "", NoteState::done, "All set."},
    };
    for (const auto& c : cases) {
        NotesRig rig;
        rig.giveAndStart();
        if (!c.out.empty()) rig.say(c.out);
        rig.cli->end(c.exit, c.signal, c.err);
        EXPECT_EQ(rig.last().state, c.state) << c.status;
        EXPECT_EQ(rig.last().status, c.status);
        if (c.exit == 1) {
            EXPECT_EQ(slurp(rig.temp.path() / "last-failure.log").rfind("exit 1, reason 1\n", 0), 0u);
        }
    }
}

TEST(NoteSession, finishingRecordsATakeAndItsPictures) {
    NotesRig rig;
    rig.preview->trimStartValue = 1;
    rig.giveAndStart();
    rig.agentEdit("Hello");
    rig.say(NotesRig::result("Zoomed in on the button.\n@ 4.5"));
    const CutNote& note = rig.last();
    EXPECT_EQ(note.status, "Zoomed in on the button.");
    ASSERT_EQ(note.takes.size(), 1u);
    EXPECT_EQ(note.take, 0u);
    EXPECT_EQ(*note.historyAfter - note.historyBefore, 1);
    EXPECT_EQ(rig.preview->seeks.back(), 5.5);
    ASSERT_EQ(rig.renders.size(), 1u);
    EXPECT_EQ(rig.renders[0], std::make_pair(size_t(2), std::optional<double>(4.5)));
    EXPECT_TRUE(rig.last().before);
    EXPECT_TRUE(rig.last().takes[0].image);

    // No new step: no take, no seek; the earlier take is marked undone.
    const size_t seeks = rig.preview->seeks.size();
    rig.n().retry(rig.last().id);
    rig.clock.advance(1);
    rig.say(NotesRig::result("? Which title?\n- The first\n-\n- The second\n@ soon"));
    EXPECT_EQ(rig.last().takes.size(), 1u);
    EXPECT_EQ(rig.preview->seeks.size(), seeks);
    EXPECT_EQ(rig.last().question, "Which title?");
    EXPECT_EQ(rig.last().status, "Which title?");
    EXPECT_EQ(rig.last().choices, (std::vector<std::string>{"The first", "The second"}));
    EXPECT_TRUE(rig.last().undone);

    EXPECT_EQ(NoteSession::pictureSize(1366, 768), std::make_pair(1280, 718));
    EXPECT_EQ(NoteSession::pictureSize(1179, 2556), std::make_pair(590, 1280));
    EXPECT_EQ(NoteSession::pictureSize(1, 1), std::make_pair(2, 2));
}

TEST(NoteSession, undoRedoAndRefusals) {
    NotesRig rig;
    rig.giveAndStart();
    const auto before = rig.m().titles();
    rig.agentEdit("Hello");
    rig.say(NotesRig::result("Added a title."));
    const auto id = rig.last().id;
    rig.n().undo(id);
    rig.clock.advance(1);
    EXPECT_EQ(rig.m().titles(), before);
    EXPECT_TRUE(rig.last().undone);
    rig.m().redo();
    rig.clock.advance(1);
    EXPECT_EQ(rig.m().titles().size(), before.size() + 1);

    // A user's edit on top: refused with a notice.
    NotesRig other;
    other.giveAndStart();
    other.agentEdit("Hello");
    other.say(NotesRig::result("Added a title."));
    other.agentEdit("Mine");
    other.settle();
    other.n().undo(other.last().id);
    EXPECT_EQ(other.m().window().timelineNotice(), NoteSession::kUndoRefused);
    EXPECT_FALSE(other.last().undone);
    other.n().choose(0, other.last().id);
}

TEST(NoteSession, chooseSwapsTakesAsOneStep) {
    NotesRig rig;
    rig.giveAndStart();
    rig.agentEdit("First");
    rig.say(NotesRig::result("First take."));
    const auto id = rig.last().id;
    rig.n().anotherTake(id);
    rig.clock.advance(1);
    ASSERT_EQ(rig.cli->started.size(), 2u);
    EXPECT_NE(rig.cli->started.back().args[1].find("from \u201cFirst take.\u201d"), std::string::npos);
    rig.agentEdit("Second");
    rig.say(NotesRig::result("Second take."));
    ASSERT_EQ(rig.last().takes.size(), 2u);
    EXPECT_EQ(rig.last().take, 1u);
    rig.n().choose(0, id);
    rig.clock.advance(2);
    EXPECT_EQ(rig.last().take, 0u);
    EXPECT_EQ(rig.last().status, "First take.");
    EXPECT_EQ(*rig.last().historyAfter - rig.last().historyBefore, 1);
    EXPECT_FALSE(rig.m().canRedo());
    ASSERT_FALSE(rig.m().titles().empty());
    EXPECT_EQ(rig.m().titles().back().text, "First");

    // After a user's edit takes can't be swapped.
    rig.agentEdit("Mine");
    rig.settle();
    rig.n().choose(1, id);
    EXPECT_EQ(rig.m().window().timelineNotice(), NoteSession::kChooseRefused);
}

TEST(NoteSession, stopBeforeTheToolStarts) {
    NotesRig rig;
    struct Holding final : AgentCli {
        FakeCli* inner;
        std::unique_ptr<AgentToolRun> start(const ostrel::ProcessSpec& s, Chunk c, Ended e, std::string& w) override {
            return inner->start(s, c, e, w);
        }
        ostrel::Task<std::optional<std::string>> describe(Path, Path, std::string, ostrel::CancelToken t) override {
            co_await ostrel::sleep(*scheduler, t, 5);
            co_return std::string("late");
        }
        ostrel::Task<std::optional<Path>> findClaude(ostrel::CancelToken) override { co_return Path("/bin/true"); }
        ostrel::Scheduler* scheduler;
    };
    FakeCli inner;
    auto holding = std::make_unique<Holding>();
    holding->inner = &inner;
    holding->scheduler = &rig.clock;
    rig.n().setCli(std::move(holding));
    rig.n().give("Closer");
    rig.clock.turn();
    rig.n().stop();
    EXPECT_EQ(rig.last().state, NoteState::stopped);
    EXPECT_EQ(rig.last().status, "Stopped.");
    rig.clock.advance(10);
    EXPECT_TRUE(inner.started.empty());
}

// A tool's output and end may come after its window closed (a stopped tool
// ends on a later turn) or went: they change nothing, touch no gone session,
// and the run is not destroyed inside its own end.
TEST(NoteSession, theToolOutlivesItsWindowQuietly) {
    for (const bool gone : {false, true}) {
        NotesRig rig;
        rig.giveAndStart();
        FakeRun* run = rig.cli->run;
        const std::shared_ptr<bool> runGone = run->gone;
        const AgentCli::Chunk chunk = rig.cli->chunk;
        const AgentCli::Ended ended = rig.cli->ended;
        const int64_t position = rig.m().historyPosition();
        rig.m().tearDown();
        EXPECT_EQ(run->terminations, 1);
        if (gone) rig.features.reset();
        EXPECT_EQ(*runGone, gone);
        rig.agentEdit("Late");
        chunk(NotesRig::result("Done late."));
        ostrel::ProcessResult result;
        result.started = true;
        result.signal = 15;
        ended(result);
        EXPECT_EQ(*runGone, gone) << gone;
        rig.clock.advance(1);
        EXPECT_EQ(rig.m().historyPosition(), position) << gone;
        if (!gone) {
            EXPECT_EQ(rig.last().state, NoteState::working);
        }
    }
}

TEST(NoteSession, selectionInWords) {
    NotesRig rig;
    auto& m = rig.m();
    EXPECT_FALSE(selectionInWords(m));
    ostrel::Title t;
    t.text = "Hello";
    t.start = 2;
    ostrel::Title longTitle;
    longTitle.text = std::string(41, 'x');
    longTitle.start = 0;
    m.setTitles({t, longTitle});
    auto custom = ostrel::CameraShot::make(ostrel::CameraMoveKind::keyframes, 4, 3);
    ostrel::CameraKeyframe key;
    key.at = 0.5;
    custom.keys.push_back(key);
    auto device = ostrel::CameraShot::deviceMove(1, 1);
    m.setShots({custom, device});
    m.select(Selection::title(t.id));
    EXPECT_EQ(selectionInWords(m), "the title \u201cHello\u201d (from 2.00 s)");
    m.select(Selection::shot(custom.id));
    m.window().setSelectedKeyframe(key.id);
    EXPECT_EQ(selectionInWords(m), "the custom move at 4.00\u20137.00 s, its keyframe at 5.50 s");
    m.select(Selection::shot(device.id));
    EXPECT_EQ(selectionInWords(m), "the device move at 1.00\u20132.00 s");
    m.select(Selection::tap(3.25));
    m.setAlsoSelected({Selection::censor(ostrel::Uuid::random())});
    EXPECT_EQ(selectionInWords(m), "the tap at 3.25 s; a blur");
    m.setAlsoSelected({});
    m.select(Selection::caption(ostrel::Uuid::random()));
    EXPECT_FALSE(selectionInWords(m));
    m.select(Selection::title(longTitle.id));
    EXPECT_EQ(selectionInWords(m), "the title \u201c" + std::string(40, 'x') + "\u201d (from 0.00 s)");
}

}  // namespace note_session_test
