// A note end to end on the whole editor: the note session describes the
// project through the built agent server, starts a scripted coding agent
// that starts its own agent server from the tools file and adds a title with
// the note's undo group, then reads the answer into one take with its before
// and after pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../EditorWholeRig.h"
#include "NimbaloApp/editing/notes/NoteSession.h"
#include "NimbaloApp/model/AppModel.h"
#include "support/TextFiles.h"

namespace nimbalo::test {
namespace note_whole_test {

using nlohmann::json;

std::string smallTake(const std::filesystem::path& file) {
    return fixtures::writeMovie(file, {.width = 64, .height = 128, .fps = 10, .frames = 10});
}

TEST(NoteWhole, ANoteEditsTheOpenProjectAsOneStep) {
    // Set before the editor's threads start and unset after they end: setenv
    // beside a thread reading the environment (a renderer being made) can crash it.
    std::optional<ScopedVariable> socket, played, log;
    EditorWholeRig rig(smallTake);
    ASSERT_TRUE(rig.error.empty()) << rig.error;
    socket.emplace("KESTRUNE_AGENT_SOCKET", rig.agentSocket.string());
    const std::filesystem::path folder = rig.movie.parent_path() / "notes";
    std::filesystem::create_directories(folder);
    const std::filesystem::path claude = folder / "claude";
    std::filesystem::create_symlink(KESTRUNE_FAKE_TOOLS, claude);
    const json use = {{"type", "tool_use"},
                      {"name", "mcp__trevanta__edit_title"},
                      {"input", {{"op", "add"}, {"text", "Hello"}}}};
    const json script = {
        {"lines",
         {{{"type", "system"}, {"subtype", "init"}, {"session_id", "note-1"}},
          {{"type", "assistant"}, {"message", {{"content", json::array({use})}}}},
          {{"call", "edit_title"},
           {"arguments", {{"project", "{{project}}"}, {"op", "add"}, {"text", "Hello"}, {"undo_group", "{{undo_group}}"}}}},
          {{"type", "result"}, {"result", "Added the title \u201cHello\u201d.\n@ 0.5"}, {"session_id", "note-1"}}}}};
    played.emplace("KESTRUNE_FAKE_CLAUDE", script.dump());
    log.emplace("KESTRUNE_FAKE_CLAUDE_LOG", (folder / "claude.log").string());
    ASSERT_TRUE(rig.open()) << rig.error;
    fakes::pumpUntil([&] { return !rig.features().scans.detectingTaps(); }, std::chrono::seconds(120));
    EditorWholeRig::settle();

    const NoteSession::Tools kept = NoteSession::shared();
    NoteSession::shared() = NoteSession::Tools{claude, false, std::filesystem::path(TREVANTA_MCP), folder};

    AppModel& model = rig.document->model();
    NoteSession& notes = rig.features().notes;
    const int64_t before = model.historyPosition();
    notes.give("Add a title saying Hello");
    ASSERT_TRUE(fakes::pumpUntil([&] {
        return !notes.notes().empty() && notes.notes().back().state != NoteState::working &&
               !notes.notes().back().takes.empty() && notes.notes().back().takes.back().image && notes.notes().back().before;
    }, std::chrono::seconds(900))) << (notes.notes().empty() ? "no note" : notes.notes().back().status);
    NoteSession::shared() = kept;

    const CutNote& note = notes.notes().back();
    EXPECT_EQ(note.state, NoteState::done);
    EXPECT_EQ(note.status, "Added the title \u201cHello\u201d.");
    ASSERT_EQ(note.takes.size(), 1u);
    EXPECT_FALSE(note.before->isNull());
    EXPECT_FALSE(note.takes[0].image->isNull());
    ASSERT_EQ(model.titles().size(), 1u);
    EXPECT_EQ(model.titles()[0].text, "Hello");
    EXPECT_EQ(model.historyPosition(), before + 1);
    EXPECT_EQ(notes.sessionID(), "note-1");

    // The agent got the project's description and the tools file, and its
    // own server took the edit.
    const json run = json::parse(slurp(folder / "claude.log"));
    const auto& argv = run["argv"];
    ASSERT_GE(argv.size(), 2u);
    EXPECT_NE(argv[1].get<std::string>().find("\n\nThe project now:\n"), std::string::npos);
    EXPECT_EQ(run["cwd"], folder.string());
    ASSERT_EQ(run["calls"].size(), 1u);
    EXPECT_EQ(run["calls"][0]["arguments"]["undo_group"], "Add a title saying Hello");
    EXPECT_FALSE(run["calls"][0]["reply"]["result"].value("isError", false)) << run["calls"][0].dump();
}

}  // namespace note_whole_test
}  // namespace nimbalo::test
