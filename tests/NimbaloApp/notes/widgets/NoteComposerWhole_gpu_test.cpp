// A note typed into the composer of a whole editor window: Return hands it
// to a scripted coding agent whose own agent server edits the open project;
// the note's row ends done with its before and after pictures and its pin on
// the timeline is a done one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "../../EditorWholeRig.h"
#include "NimbaloApp/editing/notes/NoteSession.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/notes/widgets/NoteComposer.h"
#include "NimbaloApp/notes/widgets/NoteEntry.h"
#include "NimbaloApp/notes/widgets/NotePins.h"
#include "NimbaloApp/notes/widgets/NotePointer.h"
#include "NimbaloApp/notes/widgets/NotesPage.h"

namespace nimbalo::test {
namespace note_composer_whole_test {

using nlohmann::json;

std::string smallTake(const std::filesystem::path& file) {
    return fixtures::writeMovie(file, {.width = 64, .height = 128, .fps = 10, .frames = 10});
}

// The one shown widget of a kind in the window.
template <class T>
T* shown(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(w); t && w->isVisible()) return t;
    return nullptr;
}

TEST(NoteComposerWhole, ANoteGivenWithReturnEndsDoneWithItsPictures) {
    // Set before the editor's threads start and unset after they end: setenv
    // beside a thread reading the environment (a renderer being made) can crash it.
    std::optional<ScopedVariable> socket, played;
    EditorWholeRig rig(smallTake);
    ASSERT_TRUE(rig.error.empty()) << rig.error;
    socket.emplace("KESTRUNE_AGENT_SOCKET", rig.agentSocket.string());
    const std::filesystem::path folder = rig.movie.parent_path() / "notes";
    std::filesystem::create_directories(folder);
    const std::filesystem::path claude = folder / "claude";
    std::filesystem::create_symlink(KESTRUNE_FAKE_TOOLS, claude);
    const json script = {
        {"lines",
         {{{"type", "system"}, {"subtype", "init"}, {"session_id", "note-1"}},
          {{"call", "edit_title"},
           {"arguments",
            {{"project", "{{project}}"}, {"op", "add"}, {"text", "Closer"}, {"undo_group", "{{undo_group}}"}}}},
          {{"type", "result"}, {"result", "Moved in closer.\n@ 0.5"}, {"session_id", "note-1"}}}}};
    played.emplace("KESTRUNE_FAKE_CLAUDE", script.dump());
    ASSERT_TRUE(rig.open()) << rig.error;
    fakes::pumpUntil([&] { return !rig.features().scans.detectingTaps(); }, std::chrono::seconds(120));
    rig.features().model.window().setMode(AppMode::edit);
    EditorWholeRig::settle();

    const NoteSession::Tools kept = NoteSession::shared();
    NoteSession::shared() = NoteSession::Tools{claude, false, std::filesystem::path(TREVANTA_MCP), folder};

    Features& f = rig.features();
    openNote(f);
    EditorWholeRig::settle();
    auto* composer = shown<NoteComposer>(rig.window);
    ASSERT_TRUE(composer && composer->field());
    EXPECT_TRUE(composer->field()->hasFocus());
    EXPECT_FALSE(shown<NotePins>(rig.window));  // no notes, no strip
    // "Point" lays the pointer and its banner over the preview.
    EXPECT_FALSE(shown<NotePointer>(rig.window));
    composer->point()->click();
    EditorWholeRig::settle();
    auto* pointer = shown<NotePointer>(rig.window);
    ASSERT_TRUE(pointer);
    EXPECT_TRUE(pointer->banner()->isVisible());
    EXPECT_GT(pointer->width(), 0);
    pointer->cancel()->click();
    EditorWholeRig::settle();
    EXPECT_FALSE(shown<NotePointer>(rig.window));
    composer->field()->setPlainText("Closer on this");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(composer->field(), &enter);
    ASSERT_EQ(f.notes.notes().size(), 1u);
    const ostrel::Uuid id = f.notes.notes()[0].id;
    const bool finished = fakes::pumpUntil(
        [&] {
            const CutNote* n = f.notes.note(id);
            return n && n->state != NoteState::working && !n->takes.empty() && n->takes.back().image && n->before;
        },
        std::chrono::seconds(900));
    NoteSession::shared() = kept;
    ASSERT_TRUE(finished) << f.notes.notes()[0].status;
    EditorWholeRig::settle();

    EXPECT_EQ(f.notes.notes()[0].state, NoteState::done);
    auto* page = shown<NotesPage>(rig.window);
    ASSERT_TRUE(page);
    NoteEntry* row = page->entry(id);
    ASSERT_TRUE(row);
    std::vector<std::string> cells;
    for (const auto& c : row->view().cells) cells.push_back(c.label);
    EXPECT_EQ(cells, (std::vector<std::string>{"Before", "After"}));
    auto* pins = shown<NotePins>(rig.window);
    ASSERT_TRUE(pins);
    ASSERT_EQ(pins->pins().size(), 1u);
    EXPECT_EQ(pins->pins()[0]->symbol(), "text.bubble.fill");
    // The finished note is the shown one, so its done pin takes the accent.
    EXPECT_EQ(f.notes.showing(), id);
    EXPECT_EQ(pins->pins()[0]->ink(), (notes::NotePins::Ink{notes::Tone::accent, 1}));
}

}  // namespace note_composer_whole_test
}  // namespace nimbalo::test
