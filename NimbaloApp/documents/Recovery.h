#pragma once
// Unsaved changes kept in one file when the application did not quit
// normally, offered back at the next start into an empty project window.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Prompter.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/platform/Tasks.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/project/ProjectFile.h"

namespace nimbalo {

struct RecoveryFile {
    ostrel::ProjectFile project;
    std::optional<std::filesystem::path> projectPath;  // where it had been saved, if ever
    std::string name;                                  // the project's name as the question shows it
    double saved = 0;                                  // seconds since 2001-01-01 00:00:00 UTC
    bool operator==(const RecoveryFile&) const = default;
};

void fromJson(const ostrel::json::Value& v, RecoveryFile& out);
ostrel::json::Value toJson(const RecoveryFile& file);

namespace Recovery {

// $NIMBALO_RECOVERY_FILE, else the file under $XDG_DATA_HOME/Kestrune/Recovery;
// none without a home folder. Worked out anew on each call.
std::optional<std::filesystem::path> url();
// "Unsaved Changes.json" for the main application, else one named for its
// identifier, so a differently identified copy keeps its own.
std::string fileName(const std::optional<std::string>& bundleID);
// Writes the file atomically at `url()`; the sentence of what went wrong.
std::optional<std::string> write(const RecoveryFile& file);
// The `n`th place for kept changes: `first` itself for 1, else beside it
// with " n" before the extension ("Unsaved Changes 2.json"). Each window
// keeps its changes in a place of its own, and a place an earlier run left
// changes in is never written over, so several wait at once.
std::filesystem::path place(const std::filesystem::path& first, int n);
// The files of kept changes waiting at `url()` and the places beside it, in
// order, without those this process keeps changes in now.
std::vector<std::filesystem::path> waiting();
// The files waiting, once those that no longer hold anything are removed:
// of a saved project's files only the newest stays, and none when the
// project's own file was saved after it (the autosave came later). Untitled
// projects' files and files that cannot be read stay as they are, for their
// offers to deal with.
std::vector<std::filesystem::path> tidy();
// Now, in seconds since 2001-01-01 00:00:00 UTC.
double now();
// The moment of `saved` as the question shows it: the time alone today,
// else the abbreviated date and the time.
std::string formatSaved(double saved);

// When the changes in the file at `path` were kept: its `saved`, or the
// file's own modification time when `saved` is no moment the file could
// have been written at (a damaged or hand-made file).
double savedAt(const RecoveryFile& file, const std::filesystem::path& path);

}  // namespace Recovery

// The recovery files as this process keeps them: one for each window whose
// changes are not saved, in the first place (Recovery::place) free when the
// window first keeps its changes; removed once they are saved or let go and
// when the application quits normally. A file this process did not write
// (an earlier run's, not yet answered) is never written over.
// Interface thread only.
class RecoveryKeeper {
public:
    static RecoveryKeeper& shared();
    // Writes `file` for `owner`; what went wrong, if anything.
    std::optional<ostrel::SafeFs::Error> keep(const void* owner, const RecoveryFile& file);
    // The owner's changes are saved or gone: the file it wrote goes, and only that.
    void release(const void* owner);
    // The owner goes with its changes unsaved: its file stays until a normal quit.
    void forget(const void* owner);
    // A normal quit: the files this process wrote go.
    void quitNormally();
    // Where `owner`'s changes are kept, if they are.
    std::optional<std::filesystem::path> fileOf(const void* owner) const;
    // Whether this process keeps changes in `file`.
    bool holds(const std::filesystem::path& file) const;

private:
    std::map<const void*, std::filesystem::path> files_;
    std::vector<std::filesystem::path> left_;  // of owners that went
};

// The start-up's offer, on the model of the window that is to receive the
// changes. Interface thread only.
class RecoveryOffer {
public:
    // Puts a recovered project and its footage into the window.
    using Loader = std::function<void(const ostrel::ProjectFile&, const ostrel::Footage&)>;
    // Where the sample movie of this copy lies, if it ships one.
    using SampleMovie = std::function<std::optional<std::filesystem::path>()>;
    // Told each time an ask ends: answered, left for the next activation, or
    // with nothing to ask.
    using AskEnded = std::function<void()>;

    // Offers the changes in `file`, or at `Recovery::url()` when none is given.
    RecoveryOffer(AppModel& model, Prompter& prompter, Loader load, SampleMovie sample = {},
                  std::optional<std::filesystem::path> file = std::nullopt, AskEnded askEnded = {});

    // Asks, kept by the offer itself: the question ends when the offer goes.
    // Brought back, the changes go to the loader, and the window's document
    // learns the saved project they belong to.
    void offer();
    // The file offered.
    std::optional<std::filesystem::path> file() const;
    // Deletes the file, unless the question is still open or in a scripted run.
    void clearRecovery();
    // The application became active again: a question left unanswered is
    // asked again while the window still has no recording.
    void applicationBecameActive();
    bool waitingForActivation() const { return waiting_; }

private:
    AppModel& model_;
    Prompter& prompter_;
    Loader load_;
    SampleMovie sample_;
    std::optional<std::filesystem::path> file_;
    AskEnded askEnded_;
    bool waiting_ = false;
    // The question and what follows it; they end with the offer.
    ostrel::TaskScope asks_;

    // A file that cannot serve is moved aside rather than deleted, so the
    // changes in it are not lost to a passing fault.
    void setAside();
    ostrel::Task<> ask();
    // The listener goes with the task, so it may let the offer go.
    static ostrel::Task<> told(ostrel::Task<> asking, AskEnded askEnded);
};

}  // namespace nimbalo
