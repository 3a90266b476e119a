#pragma once
// The document of one project window: it owns the window's model, reads and
// writes the project (always as a package), hands what it read to the model
// once the window exists, keeps the title and the edited mark in line with
// the model, and notices a project that came from elsewhere, offering to
// copy the files it uses on this computer into it.
//
// There is no document framework underneath: what one would do (the file
// location, the save operations, the list of open documents) is done here
// and by the ProjectDocumentController. Interface thread only.
#include <QLoggingCategory>
#include <QProperty>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "NimbaloApp/documents/UnkeptChanges.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Prompter.h"
#include "OstrelKit/project/ProjectFile.h"
#include "OstrelKit/project/ProjectNote.h"
#include "OstrelKit/project/ProjectPackage.h"

Q_DECLARE_LOGGING_CATEGORY(documentLog)

namespace nimbalo {

class ProjectDocument;
class ProjectDocumentController;

// The project type: the one type documents read and write.
inline constexpr const char* projectTypeIdentifier = "com.quillane.kestrune.project";
inline constexpr const char* projectExtension = "kestrune";

// The kinds of save, numbered as the log shows them.
enum class SaveOperation : uint8_t { save = 0, saveAs = 1, saveTo = 2, autosaveElsewhere = 3, autosaveInPlace = 4, autosaveAs = 5 };

// A failed read or save as the user sees it.
struct DocumentError {
    static constexpr int userCancelled = 3072;
    int code = 0;
    std::string description;
    std::string recoverySuggestion;
    bool operator==(const DocumentError&) const = default;
};

// A project window as its document drives it.
class ProjectWindow {
public:
    virtual ~ProjectWindow() = default;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setEdited(bool edited) = 0;
    virtual void setRestorable(bool restorable) = 0;
    virtual bool isVisible() const = 0;
    virtual void show() = 0;
    // Takes the window off the screen for good; no question is asked.
    virtual void dismiss() = 0;
    // Asks the questions about this window over it; none: the document's prompter.
    virtual Prompter* ownPrompter() const { return nullptr; }
    // Shows, or takes away (none), that the window's changes are kept nowhere.
    virtual void showUnkept(const std::optional<UnkeptNotice>& notice) = 0;
};

// What a document needs from the application and from the model's own
// loading, injected so tests drive documents without a window system.
struct DocumentServices {
    std::function<std::shared_ptr<Features>()> makeModel;                          // required
    std::function<std::unique_ptr<ProjectWindow>(ProjectDocument&)> makeWindow;  // none: no window
    Prompter* prompter = nullptr;                                                // none: no questions
    Scheduler* scheduler = nullptr;                                              // none: Qt timers
    // Stand-ins for the window's own loading and look copying (none: its
    // Loading feature's). A load ends by calling the document's projectLoaded(), or
    // openFailed() when it cannot.
    std::function<void(Features&, const ostrel::ProjectFile&, const ostrel::Footage&,
                       const std::optional<std::filesystem::path>& from, bool unsaved)>
        loadProject;
    std::function<void(Features&, const std::filesystem::path&)> loadMedia;
    std::function<void(Features& into, AppModel& from)> takeLook;
    // Where the user's files start, for the "~" of listed folders.
    std::function<std::string()> homeFolder;
    // The bytes free to this user on the disk holding `folder` (none: the system's answer).
    std::function<std::optional<uint64_t>(const std::filesystem::path& folder)> freeSpace;
};

// Asks where a recording the project `named` uses went: an alert, then a
// panel for a movie or picture starting in the recording's old folder. None
// when the user gives no file.
ostrel::Task<std::optional<std::filesystem::path>> askWhereRecordingIs(Prompter* prompter, std::string storedPath,
                                                                       std::string named, bool sheet,
                                                                       ostrel::CancelToken token);

// Reads a project file or package and shows it in the window `loading`
// belongs to, without a document (the scripted runs' way). Tells the user
// when it cannot be read.
ostrel::Task<> openProject(Loading& loading, std::filesystem::path url, Prompter* prompter,
                           Loading::ProjectLoader load, ostrel::CancelToken token);

class ProjectDocument final : public DocumentLink, public DocumentPort {
public:
    using Path = std::filesystem::path;
    using SaveCompletion = std::function<void(const std::optional<DocumentError>&)>;

    ProjectDocument(DocumentServices& services, ProjectDocumentController* controller = nullptr);
    ~ProjectDocument() override;
    ProjectDocument(const ProjectDocument&) = delete;
    ProjectDocument& operator=(const ProjectDocument&) = delete;

    // The project document that owns `model`; none for a model of no document.
    static ProjectDocument* of(const AppModel& model);

    AppModel& model() const { return *model_; }
    const std::shared_ptr<AppModel>& sharedModel() const { return model_; }
    Features& features() const { return *features_; }

    // ---- the file and its name
    const std::optional<Path>& fileURL() const { return fileURL_; }
    void setFileURL(std::optional<Path> url);
    std::string displayName() const;
    void setDisplayName(std::string name);
    // Changes brought back after a crash to the project saved at `project`
    // and named `name`: the window stays tied to no file, but it carries that
    // name, keeps its changes as that project's, and its Save offers to put
    // them back there.
    void broughtBack(const Path& project, std::string name);
    const std::optional<Path>& broughtBackTo() const { return broughtBackTo_; }
    bool isDocumentEdited() const;
    static bool autosavesInPlace();

    // ---- the window
    void makeWindowControllers();
    void showWindows();
    ProjectWindow* window() const { return window_.get(); }

    // ---- reading and writing
    std::optional<DocumentError> read(const Path& url);
    std::optional<DocumentError> write(const Path& url);
    // A save over the project this window read, after another copy of the
    // application (or another window) wrote it, asks first; an autosave
    // then keeps this window's changes in the recovery file instead.
    // The save's error, or none; a cancel of `token` only ends the wait.
    ostrel::Task<std::optional<DocumentError>> saved(Path url, SaveOperation operation, ostrel::CancelToken token);
    // The same, answering `completion` once (at once unless it asks).
    void save(const Path& url, SaveOperation operation, const SaveCompletion& completion = {});
    // Whether `url` is where this window read or last saved its project and
    // the project there was written since: what every save over it checks.
    bool diskChangedSinceRead(const Path& url) const;
    // A new document holding this project, untitled, named "<name> copy".
    std::shared_ptr<ProjectDocument> duplicate(std::optional<DocumentError>* error = nullptr);
    void close();

    // ---- called by the model and the controller
    // Shows what was read, asking where missing recordings went.
    ostrel::Task<> present();
    void refreshWindow() override;
    // After every recorded edit: the changes are kept in the recovery file a
    // moment later and, for a project with a file, saved in place a few
    // seconds after the last one.
    void updateChangeCount() override;
    void projectLoaded() override;
    void openFailed() override;
    void openProject(const Path& file) override;
    void openDocument(const Path& file) override;
    void act(DocumentAct act) override;
    // Hands a movie or picture to the model.
    void loadMedia(const Path& file);
    std::vector<Path> filesOutside(const Path& package) const;
    void askAboutCopying(const std::vector<Path>& files);

    // ---- keeping changes
    static constexpr double kRecoveryDelay = 1.0;  // seconds after the last edit
    static constexpr double kAutosaveDelay = 3.0;
    // Edits made since the last save of any kind (autosaves included).
    bool hasUnkeptChanges() const;
    // An untitled window holding a recording: closing it asks first.
    bool isUntitledWithRecording() const;
    // Saves a project with a file in place when it has changes not saved yet;
    // nothing otherwise. The error of a failed save.
    std::optional<DocumentError> autosave();
    // When the file holds every change (an autosave wrote them), the window
    // shows the project saved, as a save would.
    void markWritten();
    // Writes the recovery file now for changes not saved yet.
    void keepRecovery();
    // The user let the changes go: the recovery file kept for them goes too.
    void discardChanges();
    // Set while neither the project's file nor the recovery file could take
    // the changes; the window shows it. Meanwhile the free space where they
    // go is looked at every kRoomCheck seconds, and both are written again
    // once it grew.
    const std::optional<UnkeptNotice>& unkeptNotice() const { return unkept_; }
    static constexpr double kRoomCheck = 2.0;

    // ---- state the controller and tests look at
    std::optional<Path> media;
    bool wasOpenedForFile = false;
    bool inheritsReceived = false;
    const std::set<std::string>& keepOutside() const { return keepOutside_; }
    const std::optional<Path>& receivedFrom() const { return receivedFrom_; }
    const std::map<std::string, std::string>& lastPackaged() const { return lastPackaged_; }
    // The document's own tasks (its questions among them); they end when it closes.
    ostrel::TaskScope& tasks() { return tasks_; }
    bool isClosed() const { return closed_; }

    // What tells one state of a media file from another.
    struct FileStamp {
        uint64_t device = 0;
        uint64_t inode = 0;
        uint64_t size = 0;
        int64_t modified = 0;  // nanoseconds since 1970
        int64_t changed = 0;
        bool operator==(const FileStamp&) const = default;
    };

private:
    struct Saving {
        Path url;
        SaveOperation operation;
    };

    DocumentServices& services_;
    ProjectDocumentController* controller_;
    std::shared_ptr<Features> features_;
    std::shared_ptr<AppModel> model_;
    std::unique_ptr<ProjectWindow> window_;
    std::optional<Path> fileURL_;
    std::optional<ostrel::ProjectFile> readFile_;
    std::optional<Path> readURL_;
    bool presented_ = false;
    std::optional<Saving> saving_;
    std::set<std::string> keepOutside_;
    std::optional<Path> receivedFrom_;
    std::optional<std::string> givenName_;
    std::optional<Path> broughtBackTo_;
    bool closed_ = false;
    std::map<std::string, std::string> lastPackaged_;
    // The files the last save copied into its package from outside it, as
    // they were then, and where each went ("Media/<name>").
    struct CopiedFile {
        FileStamp stamp;
        std::string inside;
    };
    std::optional<Path> copiedInto_;
    std::map<std::string, CopiedFile> copiedFiles_;
    int64_t edits_ = 0;
    int64_t keptEdits_ = 0;  // edits_ at the last save of any kind
    // The notes as the file would store them, and the watch on the window's notes.
    std::optional<std::vector<ostrel::ProjectNote>> storedNotes_;
    QPropertyNotifier notesWatch_;
    TaskHandle recoveryTimer_;
    TaskHandle autosaveTimer_;
    // The last failed autosave in place and recovery file, until one is written.
    std::optional<UnkeptWrite> saveFault_;
    std::optional<UnkeptWrite> keepFault_;
    std::optional<UnkeptNotice> unkept_;
    std::map<Path, uint64_t> roomAtFault_;  // the free bytes in each folder at the last failure
    bool watchingRoom_ = false;
    // Where this window read or last saved its project, and how it was then.
    std::optional<Path> stampedURL_;
    std::optional<ostrel::ProjectPackage::DiskStamp> stamp_;
    // The document's delayed work and the answers it waits on; cancelled when it goes.
    ostrel::TaskScope tasks_;

    Scheduler& scheduler() const;
    // Presents on a later turn, unless closed by then; the first
    // presentation only once.
    ostrel::Task<> presentLater(bool first);
    ostrel::Result<Loading::PackageContents, Loading::SaveFault> packageContents();
    // Media in the package at `package` that other open windows use.
    std::vector<Path> usedByOtherWindows(const Path& package) const;
    void stampFrom(const Path& url);
    ostrel::Task<std::optional<DocumentError>> savedTask(Path url, SaveOperation operation);
    static ostrel::Task<> savedThen(ostrel::Task<std::optional<DocumentError>> saving, SaveCompletion completion);
    std::optional<DocumentError> saveNow(const Path& url, SaveOperation operation);
    // The notes live apart from the snapshots, so no step records them: a
    // change of what the file stores of them is kept as changes brought back
    // are, edited until a save.
    void notesChanged();
    ostrel::Task<std::optional<DocumentError>> saveOverChanged(Path url, SaveOperation operation);
    std::optional<DocumentError> keepInRecovery(const Path& url);
    ostrel::Task<> askAboutCopyingTask(std::vector<Path> files);
    void showUnkept();
    std::map<Path, uint64_t> roomNow() const;
    ostrel::Task<> retryWhenRoom();
};

}  // namespace nimbalo
