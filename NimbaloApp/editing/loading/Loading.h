#pragma once
// Putting a project or a movie into the window, opening files, and saving the project as a package.
//
// Only the newest load runs: a newer one, or the window's tear-down, cancels
// the older at its wait. Interface thread only.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "NimbaloApp/model/LoadPorts.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/project/ProjectFile.h"
#include "OstrelKit/project/ProjectNote.h"
#include "OstrelKit/project/ProjectPackage.h"

namespace nimbalo {

class AppModel;
class PausesAndBeats;
class Pictures;
class Scans;

// The look and the timeline items as the project file stores them; saves and
// exports read them alike.
void copyLookAndItems(const AppModel& m, ostrel::ProjectFile& p);

class Loading {
public:
    using Path = std::filesystem::path;
    using OptionalPath = std::optional<Path>;
    using TextSet = std::set<std::string>;

    Loading(AppModel& model, Pictures& pictures, PausesAndBeats& timing, Scans& scans);
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;

    // ---- ports
    LoadPorts& ports() { return ports_; }
    const LoadPorts& ports() const { return ports_; }
    // Clears what a new footage leaves behind in the export made for the
    // old one (its file and its finished state); none: nothing to clear.
    void setExportReset(std::function<void()> reset) { exportReset_ = std::move(reset); }
    // The window's notes: written with the project file and handed the
    // file's notes (or none) when a project loads; unset: no notes kept.
    using SavedNotes = std::function<std::optional<std::vector<ostrel::ProjectNote>>()>;
    using LoadNotes = std::function<void(const std::vector<ostrel::ProjectNote>&)>;
    void setNotes(SavedNotes saved, LoadNotes load) {
        savedNotes_ = std::move(saved);
        loadNotes_ = std::move(load);
    }
    void missingPorts(std::vector<std::string>& out) const;

    // ---- loading
    // Puts a read project into the window. Returns once the window is
    // cleared; the rest follows on later turns. A newer load or tear-down
    // makes the rest stop without a change.
    void loadProject(const ostrel::ProjectFile& file, const ostrel::Footage& footage, const OptionalPath& from,
                     bool recovered, bool unsaved);
    // Makes one movie or picture the whole footage of the window.
    void loadMedia(const Path& url);
    // Takes the look of another window's project, for a new window.
    void takeLook(AppModel& other);
    // Whether the look taken last came from a computer's screen; the next
    // movie of the other kind puts the device back in the middle.
    std::optional<bool> lookFromComputer() const { return lookFromComputer_; }
    void setLookFromComputer(std::optional<bool> computer) { lookFromComputer_ = computer; }

    // ---- opening files
    void open(const Path& url);
    // The open panel, then the file chosen opened as `open` does.
    void chooseVideo();
    void chooseBackgroundVideo();
    void chooseBackgroundImage();
    void chooseEnvironmentImage();
    // The folder in which files made from the footage are suggested.
    Path workingFolder() const { return workingFolder(model_); }
    static Path workingFolder(const AppModel& model);
    static std::optional<Path> sampleURL();
    static bool isProjectFile(const Path& url);

    // ---- saving the project as a package and opening it again
    // One package build: the project's JSON, the media to copy into "Media"
    // and, for each copied file, where it went (its path -> "Media/<name>").
    struct PackageContents {
        std::string json;
        std::vector<ostrel::ProjectPackage::Copy> copies;
        std::map<std::string, std::string> packaged;
        bool operator==(const PackageContents&) const = default;
    };
    // Why a package could not be built or written.
    using SaveFault = std::variant<ostrel::ProjectError, ostrel::json::EncodeError, ostrel::SafeFs::Error>;
    static std::string describe(const SaveFault& fault);
    // A missing recording's stored path in, the file the user points at out
    // once they have answered.
    using Locator = std::function<ostrel::Task<OptionalPath>(std::string storedPath, ostrel::CancelToken token)>;
    // Puts a resolved project into the window (the project loading above).
    using ProjectLoader = std::function<void(const ostrel::ProjectFile&, const ostrel::Footage&,
                                             const OptionalPath& from, bool unsaved)>;

    // The window's project as a file record, media paths relative to
    // `savedIn` when given; none without footage.
    std::optional<ostrel::ProjectFile> projectFile(const OptionalPath& savedIn) const;
    // The path from the folder `base` to `target`, "../" for each folder of
    // the base beyond the shared ones. Links are not resolved.
    static std::string relativePath(const Path& base, const Path& target);
    ostrel::Result<PackageContents, SaveFault> packageContents(
        const OptionalPath& savedIn, bool embedOthers, const OptionalPath& current,
        const std::map<std::string, std::string>& lastPackaged, const TextSet& keepOutside) const;
    // Writes the whole project, every media file copied in, as a package at
    // `package`, replacing what is there only once the new one is complete.
    ostrel::Status<SaveFault> write(const Path& package);
    // The project's footage, with a clip of the built-in sample found in
    // this copy of the application wherever the project was made.
    ostrel::Result<ostrel::Footage, ostrel::ProjectError> footage(const ostrel::ProjectFile& project,
                                                                  const OptionalPath& savedIn) const;
    // Finds the project's media (asking `locate` for each missing recording)
    // and hands it to `load`; false when it cannot be shown. A project that
    // needed a question loads as changed.
    ostrel::Task<bool> present(ostrel::ProjectFile project, OptionalPath from, OptionalPath savedIn, std::string named,
                               bool unsaved, Locator locate, ProjectLoader load, ostrel::CancelToken token);

private:
    AppModel& model_;
    Pictures& pictures_;
    PausesAndBeats& timing_;
    Scans& scans_;
    LoadPorts ports_;
    std::function<void()> exportReset_;
    SavedNotes savedNotes_;
    LoadNotes loadNotes_;
    std::optional<bool> lookFromComputer_;
    ostrel::LatestWork loads_;
    // The load that set the model's loading flag; only it clears the flag.
    std::optional<ostrel::Generation::Ticket> loadingOwner_;

    ostrel::LatestWork::Ticket beginLoad();
    void releaseLoading(ostrel::Generation::Ticket generation);
    void cancelLoads();
    void couldntOpen(const Path& url, const std::string& reason);
    void resetExport();
    ostrel::Task<> projectLoadTask(ostrel::LatestWork::Ticket load, ostrel::ProjectFile file, ostrel::Footage footage,
                                   OptionalPath from, bool recovered, bool unsaved);
    bool projectFootageLoaded(const ostrel::ProjectFile& file, const ostrel::Footage& footage,
                              std::optional<double> firstClipDuration, const OptionalPath& from, bool recovered);
    void projectLoadFailed(const ostrel::ProjectFile& file, const ostrel::Footage& footage, const OptionalPath& from);
    void projectSettled(ostrel::Generation::Ticket generation, bool recovered, bool unsaved);
    ostrel::Task<> mediaLoadTask(ostrel::LatestWork::Ticket load, Path url);
    // What each picked file becomes.
    enum class BackdropFile : uint8_t { video, image, environment };
    ostrel::Task<> chooseBackdropTask(BackdropFile kind, ostrel::CancelToken token);
    ostrel::Task<> chooseVideoTask(ostrel::CancelToken token);
    void mediaLoaded(const Path& url);
    void resetForMedia(const Path& url);
};

}  // namespace nimbalo
