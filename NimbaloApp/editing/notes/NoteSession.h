#pragma once
// The window's editing notes: each note is handed to the outside coding
// agent, which edits the open project through the agent server as one undo
// step; the session follows the agent's stream, reads its answer, keeps each
// attempt as a take with a before and an after picture, and steps over,
// swaps or repeats takes through the model's own history.
#include <QImage>
#include <QProperty>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/editing/notes/AgentCli.h"
#include "NimbaloApp/editing/notes/CutNote.h"
#include "NimbaloApp/editing/palette/NotesPort.h"
#include "NimbaloApp/model/Observed.h"
#include "OstrelKit/export/ExportJob.h"
#include "OstrelKit/project/ProjectNote.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class AppModel;
class Defaults;
class Exports;
struct Features;

// A point chosen for the next note: on the recording's screen and on the
// preview area, both as fractions from the top left.
struct NoteSpot {
    ostrel::Point screen;
    ostrel::Point preview;
    bool operator==(const NoteSpot&) const = default;
};

struct NotePeek {
    QImage image;
    std::string label;
    bool operator==(const NotePeek&) const = default;
};

// What the before and after pictures of a note are rendered from.
struct NoteBeforeJob {
    ostrel::Footage footage;
    ostrel::ExportOptions options;
    double time = 0;  // output time of the note's pin
    int width = 2, height = 2;
};

class NoteSession final : public NotesPort {
public:
    using Path = std::filesystem::path;
    using Notes = std::vector<CutNote>;
    using FrameJob = std::pair<ostrel::Footage, ostrel::ExportOptions>;
    // Renders one picture per job at the same moment; none where it failed.
    using Frames = std::function<std::vector<std::optional<QImage>>(const std::vector<FrameJob>& jobs,
                                                                     std::optional<double> look, double fallback,
                                                                     int width, int height)>;

    // What every window shares: the found tool, the agent server, the folder.
    struct Tools {
        std::optional<Path> claude;     // kept once found
        bool searchFailed = false;      // until "Check Again" or the next note
        std::optional<Path> server;     // none: beside the executable
        std::optional<Path> folder;     // none: the user's Notes folder
    };
    static Tools& shared();

    static constexpr const char* kMissingTools = "This copy of Trevanta is missing its agent tools.";
    static constexpr const char* kNoClaude =
        "Notes use Claude Code. Install it from https://docs.anthropic.com/en/docs/claude-code/setup, sign in, "
        "and try again.";
    static constexpr const char* kAgentsOff =
        "Turn on \u201cLet agents work on open projects\u201d in Settings \u203a AI & MCP Server.";
    static constexpr const char* kStopped = "Stopped.";
    static constexpr const char* kNoToolsFile = "Couldn't set up the tools.";
    static constexpr const char* kTooLong = "Claude Code didn't finish in 20 minutes, so Trevanta stopped it.";
    static constexpr const char* kUndoRefused =
        "The project has changed since this note. Use Edit \u203a Undo to step back.";
    static constexpr const char* kAnotherRefused =
        "The project has changed since this note. Give it as a new note instead.";
    static constexpr const char* kChooseRefused =
        "The project has changed since this note, so its takes can't be swapped.";
    static constexpr double kToolLimit = 20 * 60;
    // Longest output line read; a longer one is skipped.
    static constexpr size_t kMaxLine = size_t(16) << 20;

    NoteSession(AppModel& model, Exports& exports);
    // Ends the window's running tool.
    ~NoteSession() override;
    NoteSession(const NoteSession&) = delete;
    NoteSession& operator=(const NoteSession&) = delete;

    // ---- the seams (the application's children and renderer unless set)
    void setCli(std::unique_ptr<AgentCli> cli) { cli_ = std::move(cli); }
    Frames frames;

    // ---- observed
    NIMBALO_OBSERVED(Notes, notes, Notes)
    NIMBALO_OBSERVED(std::optional<ostrel::Uuid>, showing, Showing)
    NIMBALO_OBSERVED(bool, picking, Picking, false)
    NIMBALO_OBSERVED(std::optional<NoteSpot>, spot, Spot)
    NIMBALO_OBSERVED(std::optional<NotePeek>, peek, Peek)
    NIMBALO_OBSERVED(int64_t, focus, Focus, 0)

public:
    bool working() const override;
    const CutNote* note(const ostrel::Uuid& id) const;
    const std::optional<std::string>& sessionID() const { return sessionID_; }

    // ---- the project file
    void load(const std::vector<ostrel::ProjectNote>& stored);
    std::optional<std::vector<ostrel::ProjectNote>> saved() const;

    // ---- finding the tool and the server
    static std::optional<Path> claude() { return shared().claude; }
    static std::optional<Path> tools();
    static Path folder();
    // Forgets a failed search, so the next note searches again.
    static void checkAgain() { shared().searchFailed = false; }
    static std::optional<std::string> unavailable(const Defaults* settings);
    std::optional<std::string> unavailable() const override;
    // The tools file for one window's project, compact.
    static std::string toolsFile(const Path& server, const Path& socket, const std::string& project);
    static Path toolsPath(const std::string& agentID);

    // Brings the notes up: the palette closed, the inspector on its notes
    // tab, the composer asked to take the focus.
    void open();

    // ---- a run
    bool hasSpot() const override { return spot().has_value(); }
    void give(const std::string& text, Features&) override { give(text); }
    void give(const std::string& text);
    static std::string doing(const std::string& name, const ostrel::json::Value& input);
    // The message to the tool without the project's description.
    static std::string message(const CutNote& note, bool another);
    static std::string systemPrompt(const std::string& project);
    // Arguments after "-p" and the message.
    std::vector<std::string> arguments(const Path& toolsFile) const;
    static const std::vector<std::string>& allowedTools();
    static const std::vector<std::string>& forbiddenTools();
    // `description` appended to `message`, cut at a line end to fit one argument.
    static std::string withDescription(std::string message, const std::string& description);
    static bool plainToken(const std::string& text);

    // ---- the take actions
    void stop();
    void undo(const ostrel::Uuid& id);
    void retry(const ostrel::Uuid& id);
    void anotherTake(const ostrel::Uuid& id);
    void choose(size_t take, const ostrel::Uuid& id);
    void forget(const ostrel::Uuid& id);

    // The size of a note's pictures for an output size: longer side at most
    // 1280, even sides, at least 2.
    static std::pair<int, int> pictureSize(int64_t width, int64_t height);
    // The real renderer: one FrameStills per job.
    static std::vector<std::optional<QImage>> renderFrames(const std::vector<FrameJob>& jobs,
                                                           std::optional<double> look, double fallback, int width,
                                                           int height);

private:
    template <class Change>
    void change(const ostrel::Uuid& id, Change&& edit);
    void run(const ostrel::Uuid& id, bool another);
    ostrel::Task<> giveAfterSearch(CutNote draft);
    void addNote(CutNote note);
    ostrel::Task<> start(uint64_t ticket, ostrel::Uuid id, std::string message, std::vector<std::string> args,
                         std::string project);
    void launch(const Path& claude, std::vector<std::string> args, const ostrel::Uuid& id, uint64_t ticket);
    void read(const std::string& chunk, const ostrel::Uuid& id);
    void readLine(const std::string& line, const ostrel::Uuid& id);
    void handle(const ostrel::json::Value& event, const ostrel::Uuid& id);
    void ended(const ostrel::ProcessResult& result, const ostrel::Uuid& id, uint64_t ticket, AgentToolRun* run);
    void finish(const ostrel::Uuid& id, NoteState state, const std::string& text);
    ostrel::Task<> pictures(ostrel::Uuid id, NoteBeforeJob job, bool needBefore, FrameJob after,
                            std::optional<double> look, size_t take);
    ostrel::Task<> swap(ostrel::Uuid id, Snapshot snapshot);
    bool madeChange(const CutNote& note) const;
    bool onTop(const CutNote& note) const;
    void stepBack(const CutNote& note);
    // Steps back over the note's change to where it began; false (with
    // `refusal` shown) when the project has changed since.
    bool backToStart(const ostrel::Uuid& id, const char* refusal);
    uint64_t newRun() { return ++run_; }
    AgentCli& cli();

    AppModel& model_;
    Exports& exports_;
    std::unique_ptr<AgentCli> cli_;
    std::unique_ptr<AgentToolRun> process_;
    std::optional<std::string> sessionID_;
    std::string buffer_;
    bool skipping_ = false;  // inside an over-long line
    uint64_t run_ = 0;
    std::map<ostrel::Uuid, NoteBeforeJob> befores_;
    // Last, so it goes first: its tasks end before anything they use.
    ostrel::TaskScope scope_;
};

// Closes the palette, shows the inspector on its notes tab and asks the
// composer to take the focus.
void openNote(Features& window);
// The selection in words for a note; none when nothing selected has a phrase.
std::optional<std::string> selectionInWords(const AppModel& model);
std::optional<std::string> selectionInWords(const Features& window);

// The notes' files each change a note through this, so it lives here.
template <class Change>
void NoteSession::change(const ostrel::Uuid& id, Change&& edit) {
    Notes all = notes();
    for (auto& n : all)
        if (n.id == id) {
            edit(n);
            setNotes(all);
            return;
        }
}

}  // namespace nimbalo
