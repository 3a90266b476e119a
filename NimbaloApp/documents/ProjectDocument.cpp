#include "NimbaloApp/documents/ProjectDocument.h"

#include <QDir>
#include <QString>
#include <QUuid>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "NimbaloApp/documents/ActiveProject.h"
#include "NimbaloApp/documents/DocumentFileOps.h"
#include "NimbaloApp/documents/ProjectDocumentController.h"
#include "NimbaloApp/documents/Recovery.h"
#include "NimbaloApp/model/FileAccess.h"
#include "OstrelKit/platform/AppFolders.h"
#include "OstrelKit/platform/Result.h"
#include "OstrelKit/project/PackageMedia.h"
#include "OstrelKit/project/PackagePlace.h"
#include "OstrelKit/project/ProjectPackage.h"

namespace nimbalo {

namespace fs = std::filesystem;

namespace {

DocumentError documentError(const Loading::SaveFault& fault) {
    if (const auto* e = std::get_if<ostrel::ProjectError>(&fault))
        return DocumentError{0, e->errorDescription(), e->recoverySuggestion()};
    if (const auto* e = std::get_if<ostrel::SafeFs::Error>(&fault))
        return DocumentError{e->code, e->description, {}};
    return DocumentError{0, Loading::describe(fault), {}};
}

DocumentError documentError(const ostrel::ProjectFile::ReadFault& fault) {
    if (const auto* e = std::get_if<ostrel::ProjectError>(&fault))
        return DocumentError{0, e->errorDescription(), e->recoverySuggestion()};
    const auto& e = std::get<ostrel::SafeFs::Error>(fault);
    return DocumentError{e.code, e.description, {}};
}

std::string quoted(const std::string& text) { return "\u201C" + text + "\u201D"; }

// Puts a read project into the window, through the services' own loader when they have one.
Loading::ProjectLoader documentProjectLoader(const DocumentServices& services, Features& features) {
    return [&services, &features](const ostrel::ProjectFile& p, const ostrel::Footage& f,
                                  const Loading::OptionalPath& from, bool u) {
        if (services.loadProject)
            services.loadProject(features, p, f, from, u);
        else
            features.loading.loadProject(p, f, from, false, u);
    };
}

}  // namespace

ProjectDocument* ProjectDocument::of(const AppModel& model) { return dynamic_cast<ProjectDocument*>(model.document()); }

ProjectDocument::ProjectDocument(DocumentServices& services, ProjectDocumentController* controller)
    : services_(services),
      controller_(controller),
      features_(services.makeModel()),
      model_(features_->sharedModel()) {
    // The model's own history is the only undo; nothing else keeps one.
    model_->setDocument(this);
    features_->loading.ports().document = this;
    notesWatch_ = features_->notes.bindableNotes().addNotifier([this] { notesChanged(); });
}

ProjectDocument::~ProjectDocument() {
    tasks_.cancel();
    recoveryTimer_.cancel();
    autosaveTimer_.cancel();
    // Dropped unclosed (its controller going at quit): the registry lets go of
    // the model too, so the window's renderers go now and not at the process's
    // exit, after the GPU driver's own statics.
    if (!closed_) ActiveProject::shared().closed(model_.get());
    // Changes kept for this window stay kept: they were never saved.
    RecoveryKeeper::shared().forget(this);
    if (model_->document() == this) model_->setDocument(nullptr);
    if (features_->loading.ports().document == this) features_->loading.ports().document = nullptr;
}

Scheduler& ProjectDocument::scheduler() const {
    return services_.scheduler ? *services_.scheduler : QtScheduler::shared();
}

// ---- the file and its name

void ProjectDocument::setFileURL(std::optional<Path> url) {
    fileURL_ = std::move(url);
    model_->setProjectURL(fileURL_);
    if (!fileURL_) return;
    givenName_.reset();
    broughtBackTo_.reset();
}

std::string ProjectDocument::displayName() const {
    if (givenName_) return *givenName_;
    if (!fileURL_) {
        if (const auto& f = model_->footage(); f && f->first()) return f->first()->stem().string();
        return "Untitled";
    }
    const Path named = fileURL_->has_filename() ? *fileURL_ : fileURL_->parent_path();
    return named.stem().string();
}

void ProjectDocument::setDisplayName(std::string name) { givenName_ = std::move(name); }

void ProjectDocument::broughtBack(const Path& project, std::string name) {
    // Stored as a shell's completion may give it: "p1.kestrune/".
    broughtBackTo_ = project.has_filename() ? project : project.parent_path();
    givenName_ = std::move(name);
    refreshWindow();
}

bool ProjectDocument::isDocumentEdited() const { return !AppModel::harness() && model_->isEdited(); }

bool ProjectDocument::autosavesInPlace() { return !AppModel::harness(); }

// ---- the window

void ProjectDocument::makeWindowControllers() {
    if (services_.makeWindow && !window_) window_ = services_.makeWindow(*this);
    refreshWindow();
    tasks_.keep(presentLater(true));
}

ostrel::Task<> ProjectDocument::presentLater(bool first) {
    co_await ostrel::sleep(scheduler(), tasks_.token(), 0);
    if (closed_ || (first && presented_)) co_return;
    presented_ = true;
    co_await present();
}

void ProjectDocument::showWindows() {
    if (window_) window_->show();
}

// ---- reading and writing

std::optional<DocumentError> ProjectDocument::read(const Path& url) {
    qCInfo(documentLog, "read %s", url.c_str());
    auto project = ostrel::ProjectFile::read(url);
    if (!project) return documentError(project.error());
    readFile_ = std::move(*project);
    readURL_ = url;
    stampFrom(url);
    if (presented_) {
        // Read again while open (a revert): the model takes the new contents.
        tasks_.keep(presentLater(false));
    }
    return std::nullopt;
}

ostrel::Result<Loading::PackageContents, Loading::SaveFault> ProjectDocument::packageContents() {
    std::optional<Path> savedIn;
    const bool elsewhere = saving_ && saving_->operation == SaveOperation::autosaveElsewhere;
    if (!saving_) {
        if (fileURL_) savedIn = fileURL_->parent_path();
    } else if (!elsewhere) {
        savedIn = saving_->url.parent_path();
    }
    std::optional<Path> current;
    if (fileURL_ && ostrel::ProjectPackage::isPackage(*fileURL_)) current = fileURL_;
    const bool embedOthers = !elsewhere && !receivedFrom_;
    auto contents = features_->loading.packageContents(savedIn, embedOthers, current, lastPackaged_, keepOutside_);
    if (!contents) return contents;
    for (const auto& [from, inside] : contents->packaged) lastPackaged_[from] = inside;
    return contents;
}

namespace {

ProjectDocument::FileStamp fileStamp(const fs::path& file) {
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0) return {};
    return {uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size),
            int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

}  // namespace

std::vector<fs::path> ProjectDocument::usedByOtherWindows(const Path& package) const {
    std::vector<Path> out;
    if (!controller_ || !ostrel::ProjectPackage::isPackage(package)) return out;
    std::set<std::string> seen;
    for (ProjectDocument* other : controller_->projects()) {
        if (other == this || other->isClosed()) continue;
        const auto record = other->features().loading.projectFile(std::nullopt);
        if (!record) continue;
        for (const auto& file : record->filesInUse())
            if (ostrel::ProjectPackage::isInMediaOf(file, package) && ostrel::SafeFs::isPlainFile(file) &&
                seen.insert(file.lexically_normal().string()).second)
                out.push_back(file);
    }
    return out;
}

namespace {

std::string lowerName(const std::string& name) { return QString::fromStdString(name).toLower().toStdString(); }

// Media only other windows use in the package stay in it under the names
// they know them by; a file of this window's that took such a name moves to
// another, and the project file says so.
ostrel::Status<Loading::SaveFault> keepForOthers(Loading::PackageContents& contents, const std::vector<fs::path>& others) {
    std::set<std::string> used;
    for (const auto& c : contents.copies) used.insert(lowerName(c.name));
    std::map<std::string, std::string> moved;  // "Media/<old>" -> "Media/<new>"
    const std::string media = std::string(ostrel::ProjectPackage::mediaFolder) + "/";
    for (const auto& file : others) {
        const std::string name = file.filename().string();
        const auto taken = std::find_if(contents.copies.begin(), contents.copies.end(), [&](const auto& c) {
            return lowerName(c.name) == lowerName(name);
        });
        if (taken != contents.copies.end()) {
            if (ostrel::SafeFs::sameFile(taken->from, file)) continue;
            const std::string other = ostrel::ProjectPackage::uniqueName(name, used);
            moved[media + taken->name] = media + other;
            taken->name = other;
        }
        used.insert(lowerName(name));
        contents.copies.push_back({file, name});
    }
    if (moved.empty()) return ostrel::Ok{};
    auto record = ostrel::json::decode<ostrel::ProjectFile>(contents.json);
    if (!record) return ostrel::fail(Loading::SaveFault(ostrel::ProjectError::unreadable()));
    for (auto& [from, inside] : contents.packaged)
        if (const auto m = moved.find(inside); m != moved.end()) inside = m->second;
    record->packaged = contents.packaged;
    auto json = record->encoded();
    if (!json) return ostrel::fail(Loading::SaveFault(json.error()));
    contents.json = std::move(*json);
    return ostrel::Ok{};
}

}  // namespace

std::optional<DocumentError> ProjectDocument::write(const Path& url) {
    auto contents = packageContents();
    if (!contents) return documentError(contents.error());
    if (auto kept = keepForOthers(*contents, usedByOtherWindows(url)); !kept) return documentError(kept.error());
    for (const auto& [from, inside] : contents->packaged) lastPackaged_[from] = inside;
    // A file copied in by an earlier save into this package and not changed
    // since is named again from there, not copied once more.
    const bool intoCopies = copiedInto_ && ostrel::SafeFs::sameFile(*copiedInto_, url);
    std::map<std::string, CopiedFile> copied;
    for (auto& c : contents->copies) {
        if (ostrel::ProjectPackage::isInside(c.from, url)) continue;
        const std::string source = c.from.string();
        const FileStamp now = fileStamp(c.from);
        copied[source] = {now, std::string(ostrel::ProjectPackage::mediaFolder) + "/" + c.name};
        const auto earlier = intoCopies ? copiedFiles_.find(source) : copiedFiles_.end();
        if (earlier == copiedFiles_.end() || earlier->second.stamp != now) continue;
        const Path inside = url / earlier->second.inside;
        if (ostrel::SafeFs::isPlainFile(inside) && fileStamp(inside).size == now.size) c.from = inside;
    }
    qCInfo(documentLog, "write %ld bytes and %ld files to %s", long(contents->json.size()),
           long(contents->copies.size()), url.c_str());
    // Every save writes a package, also for a project read from a plain file;
    // the old project stays whole until the new package takes its place.
    auto written = ostrel::ProjectPackage::writeReplacing(contents->json, contents->copies, url);
    if (!written) return DocumentError{written.error().code, written.error().description, {}};
    // A copy written elsewhere (a duplicate, Save To) is not where the next save goes.
    const bool elsewhere = !saving_ || saving_->operation == SaveOperation::saveTo ||
                           saving_->operation == SaveOperation::autosaveElsewhere;
    if (!elsewhere) {
        copiedInto_ = url;
        copiedFiles_ = std::move(copied);
    }
    return std::nullopt;
}

void ProjectDocument::stampFrom(const Path& url) {
    stampedURL_ = url;
    stamp_ = ostrel::ProjectPackage::diskStamp(url);
}

bool ProjectDocument::diskChangedSinceRead(const Path& url) const {
    if (!stampedURL_ || url.lexically_normal() != stampedURL_->lexically_normal()) return false;
    return ostrel::ProjectPackage::diskStamp(url) != stamp_;
}

void ProjectDocument::save(const Path& url, SaveOperation operation, const SaveCompletion& completion) {
    tasks_.keep(savedThen(savedTask(url, operation), completion));
}

ostrel::Task<std::optional<DocumentError>> ProjectDocument::saved(Path url, SaveOperation operation,
                                                                  ostrel::CancelToken token) {
    // The save is the document's: a question it asks outlives a caller that stops waiting.
    return ostrel::keptBy(tasks_, savedTask(std::move(url), operation), std::move(token));
}

ostrel::Task<> ProjectDocument::savedThen(ostrel::Task<std::optional<DocumentError>> saving, SaveCompletion completion) {
    const std::optional<DocumentError> error = co_await std::move(saving);
    if (completion) completion(error);
}

ostrel::Task<std::optional<DocumentError>> ProjectDocument::savedTask(Path url, SaveOperation operation) {
    qCInfo(documentLog, "save (%lu) to %s", static_cast<unsigned long>(operation), url.c_str());
    // One window per project: never over a project another window has open.
    if (ProjectDocument* other = controller_ ? controller_->openedFor(url) : nullptr; other && other != this) {
        const fs::path named = url.has_filename() ? url : url.parent_path();
        co_return DocumentError{EBUSY,
                                quoted(named.stem().string()) +
                                    " is open in another window, so it wasn't saved over.",
                                "Close it there first, or choose another name or place."};
    }
    // A package is one file to the user: a project inside one would be lost
    // in it. One already there (made before this rule) still saves in place.
    if (const auto package = ostrel::PackagePlace::enclosingPackage(url); package && url != fileURL_)
        co_return DocumentError{EINVAL,
                                "A project can't be saved inside another project, and " +
                                    quoted(package->filename().string()) + " is a project.",
                                "Choose the folder it's in, or another folder."};
    if (diskChangedSinceRead(url)) co_return co_await saveOverChanged(url, operation);
    co_return saveNow(url, operation);
}

std::optional<DocumentError> ProjectDocument::saveNow(const Path& url, SaveOperation operation) {
    saving_ = Saving{url, operation};
    auto error = write(url);
    saving_.reset();
    if (error) {
        qCCritical(documentLog, "save failed: %s", error->description.c_str());
    } else {
        if (operation != SaveOperation::saveTo && operation != SaveOperation::autosaveElsewhere) {
            // The file now holds every change: nothing needs keeping elsewhere.
            keptEdits_ = edits_;
            RecoveryKeeper::shared().release(this);
            saveFault_.reset();
            keepFault_.reset();
            showUnkept();
        }
        if (operation == SaveOperation::save || operation == SaveOperation::saveAs) {
            if (fileURL_ != url) setFileURL(url);
            model_->didSave(url);
            refreshWindow();
        }
        // What this window wrote is what a later save compares with.
        if (url == stampedURL_ || url == fileURL_) stampFrom(url);
    }
    return error;
}

ostrel::Task<std::optional<DocumentError>> ProjectDocument::saveOverChanged(Path url, SaveOperation operation) {
    qCWarning(documentLog, "%s changed on disk since it was read", url.c_str());
    const bool autosave = operation == SaveOperation::autosaveInPlace || operation == SaveOperation::autosaveAs ||
                          operation == SaveOperation::autosaveElsewhere;
    if (autosave || !services_.prompter) {
        // Never over the other copy's changes unasked: this window's wait in the recovery file.
        auto kept = keepInRecovery(url);
        if (!kept && !autosave)
            kept = DocumentError{0, "This project was changed by another copy of Trevanta, so it wasn't saved over.",
                                 "Your changes are kept as unsaved changes. Open the project again to see the "
                                 "other copy's changes."};
        co_return kept;
    }
    const AlertQuestion question{
        "This project was changed by another copy of Trevanta since this window opened it.",
        "Save Anyway replaces those changes with this window's. Revert shows the project as it is now, without "
        "this window's changes.",
        {"Save Anyway", "Revert", "Cancel"}};
    // An answer after the document went reaches nothing.
    const std::optional<size_t> answer = co_await services_.prompter->alerted(question, tasks_.token());
    if (answer == size_t(0)) co_return saveNow(url, operation);
    std::optional<DocumentError> error = DocumentError{DocumentError::userCancelled, "", {}};
    if (answer == size_t(1)) {
        if (auto unread = read(url)) error = unread;
    }
    co_return error;
}

std::optional<DocumentError> ProjectDocument::keepInRecovery(const Path& url) {
    auto project = features_->loading.projectFile(url.parent_path());
    if (!project) return std::nullopt;
    RecoveryFile kept{std::move(*project), url, displayName(), Recovery::now()};
    if (auto failed = RecoveryKeeper::shared().keep(this, kept))
        return DocumentError{failed->code, failed->description, {}};
    return std::nullopt;
}

namespace {

// A new folder for one duplicate, readable by this user alone: it holds a
// copy of the recording.
ostrel::Result<fs::path, DocumentError> privateCopyFolder() {
    const auto root = ostrel::AppFolders::duplicates();
    if (!root)
        return ostrel::fail(DocumentError{ENOENT, "The project couldn't be copied: there's no home folder to keep the copy in.", {}});
    std::error_code ec;
    fs::create_directories(*root, ec);
    // Made by an older run with looser rights, it is tightened too.
    if (!ec) fs::permissions(*root, fs::perms::owner_all, fs::perm_options::replace, ec);
    const fs::path folder = *root / QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    if (!ec) fs::create_directory(folder, ec);
    if (!ec) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec) return ostrel::fail(DocumentError{ec.value(), "The project couldn't be copied (" + ec.message() + ").", {}});
    return folder;
}

}  // namespace

std::shared_ptr<ProjectDocument> ProjectDocument::duplicate(std::optional<DocumentError>* error) {
    const std::string name = displayName();
    auto fail = [error](DocumentError e) -> std::shared_ptr<ProjectDocument> {
        if (error) *error = std::move(e);
        return nullptr;
    };
    // The copy is read from a complete package of its own, kept for as long
    // as the copy may use the media in it, in a folder of this user's alone:
    // it holds a copy of the recording.
    auto folder = privateCopyFolder();
    if (!folder) return fail(folder.error());
    const fs::path copyURL = *folder / (name + "." + projectExtension);
    auto dropFolder = [&folder] {
        std::error_code ignored;
        fs::remove_all(*folder, ignored);
    };
    if (auto written = write(copyURL)) {
        dropFolder();
        return fail(*written);
    }

    auto copy = std::make_shared<ProjectDocument>(services_, controller_);
    if (auto readError = copy->read(copyURL)) {
        dropFolder();
        return fail(*readError);
    }
    // Its videos and panels go where this window's would, not into that folder.
    if (!ostrel::AppFolders::keepDuplicateWorksIn(*folder, features_->loading.workingFolder()))
        qCWarning(documentLog, "the copy's folder for videos was not kept");
    copy->setDisplayName(name + " copy");
    if (receivedFrom_) copy->inheritsReceived = true;
    if (controller_) controller_->addDocument(copy);
    copy->makeWindowControllers();
    copy->showWindows();
    return copy;
}

void ProjectDocument::close() {
    recoveryTimer_.cancel();
    autosaveTimer_.cancel();
    if (!closed_) {
        closed_ = true;
        qCInfo(documentLog, "close %s", displayName().c_str());
        model_->tearDown();
        ActiveProject::shared().closed(model_.get());
        // Closing came after its changes were saved or let go.
        RecoveryKeeper::shared().release(this);
        // A duplicate's folder is its own: saved elsewhere or let go, nothing uses it any more.
        if (const auto copyFolder = readURL_ ? ostrel::AppFolders::duplicateFolderOf(*readURL_) : std::nullopt) {
            std::error_code ec;
            fs::remove_all(*copyFolder, ec);
            if (ec) qCWarning(documentLog, "copy folder not removed: %s", ec.message().c_str());
        }
    }
    if (window_) window_->dismiss();
    // Last: the controller lets go of this document.
    if (controller_) controller_->removeDocument(this);
}

// ---- keeping changes

void ProjectDocument::updateChangeCount() {
    ++edits_;
    if (AppModel::harness() || closed_) return;
    // Coalesced: a run of edits is kept once, after the last of them.
    recoveryTimer_.cancel();
    autosaveTimer_.cancel();
    recoveryTimer_ = scheduler().after(kRecoveryDelay, [this] { keepRecovery(); });
    if (fileURL_ && autosavesInPlace()) autosaveTimer_ = scheduler().after(kAutosaveDelay, [this] { autosave(); });
}

void ProjectDocument::notesChanged() {
    auto now = features_->notes.saved();
    if (now == storedNotes_) return;
    storedNotes_ = std::move(now);
    // The notes a load puts in place are the file's own.
    if (closed_ || model_->loadingProject()) return;
    model_->setHasRecoveredChanges(true);
    updateChangeCount();
    refreshWindow();
}

bool ProjectDocument::hasUnkeptChanges() const {
    return !AppModel::harness() && model_->isEdited() && edits_ != keptEdits_;
}

bool ProjectDocument::isUntitledWithRecording() const {
    const auto& f = model_->footage();
    return !fileURL_ && f && f->first();
}

std::optional<DocumentError> ProjectDocument::autosave() {
    if (closed_ || !fileURL_ || !autosavesInPlace() || !hasUnkeptChanges()) return std::nullopt;
    std::optional<DocumentError> failed;
    const Path url = *fileURL_;
    save(url, SaveOperation::autosaveInPlace, [&failed](const std::optional<DocumentError>& e) { failed = e; });
    // A failed autosave leaves the changes in the recovery file.
    if (failed) {
        saveFault_ = UnkeptWrite{url, failed->code, failed->description};
        keepRecovery();
    }
    return failed;
}

void ProjectDocument::markWritten() {
    if (AppModel::harness() || closed_ || !fileURL_ || hasUnkeptChanges() || !model_->isEdited() ||
        model_->hasRecoveredChanges())
        return;
    model_->didSave(*fileURL_);
    refreshWindow();
}

void ProjectDocument::keepRecovery() {
    if (AppModel::harness() || closed_ || !model_->isEdited() || edits_ == keptEdits_) return;
    auto project = features_->loading.projectFile(std::nullopt);
    if (!project) return;
    RecoveryFile file;
    file.project = std::move(*project);
    // Brought back and still unsaved, they are that project's changes still.
    file.projectPath = fileURL_ ? fileURL_ : broughtBackTo_;
    file.name = displayName();
    file.saved = Recovery::now();
    auto& keeper = RecoveryKeeper::shared();
    if (auto error = keeper.keep(this, file)) {
        qCWarning(documentLog, "unsaved changes not kept: %s", error->description.c_str());
        const auto place = keeper.fileOf(this) ? keeper.fileOf(this) : Recovery::url();
        keepFault_ = UnkeptWrite{place ? place->parent_path() : Path(), error->code, error->description};
    } else {
        keepFault_.reset();
    }
    showUnkept();
}

void ProjectDocument::showUnkept() {
    std::optional<UnkeptNotice> notice;
    // Kept in either place is kept: the window says nothing.
    if (!closed_ && keepFault_ && (!fileURL_ || saveFault_))
        notice = nimbalo::unkeptNotice(displayName(), fileURL_ ? saveFault_ : std::nullopt, *keepFault_);
    if (notice) roomAtFault_ = roomNow();
    if (notice == unkept_) return;
    unkept_ = std::move(notice);
    if (unkept_) qCCritical(documentLog, "changes kept nowhere: %s", unkept_->informative.c_str());
    if (window_) window_->showUnkept(unkept_);
    if (unkept_ && !watchingRoom_) tasks_.keep(retryWhenRoom());
}

std::map<fs::path, uint64_t> ProjectDocument::roomNow() const {
    std::map<Path, uint64_t> room;
    for (const auto* fault : {&saveFault_, &keepFault_}) {
        if (!*fault || (*fault)->where.empty()) continue;
        // A package's folder, or the recovery folder not made yet: the disk of the nearest that exists.
        Path folder = (*fault)->where == fileURL_ ? fileURL_->parent_path() : (*fault)->where;
        std::error_code ec;
        while (folder.has_parent_path() && folder != folder.parent_path() && !fs::is_directory(folder, ec))
            folder = folder.parent_path();
        std::optional<uint64_t> free;
        if (services_.freeSpace) {
            free = services_.freeSpace(folder);
        } else if (struct statvfs st{}; ::statvfs(folder.c_str(), &st) == 0) {
            free = uint64_t(st.f_bavail) * st.f_frsize;
        }
        if (free) room[folder] = *free;
    }
    return room;
}

ostrel::Task<> ProjectDocument::retryWhenRoom() {
    watchingRoom_ = true;
    // A disk tells nobody when space frees up: its free space is looked at now and then.
    while (unkept_ && !closed_) {
        co_await ostrel::sleep(scheduler(), tasks_.token(), kRoomCheck);
        if (!unkept_ || closed_) break;
        const auto room = roomNow();
        const bool grew = std::any_of(room.begin(), room.end(), [this](const auto& entry) {
            const auto before = roomAtFault_.find(entry.first);
            return before == roomAtFault_.end() || entry.second > before->second;
        });
        if (!grew) continue;
        if (!hasUnkeptChanges()) {  // undone back to what the file holds: nothing waits
            saveFault_.reset();
            keepFault_.reset();
            showUnkept();
            break;
        }
        qCInfo(documentLog, "more room on the disk: keeping the changes again");
        if (fileURL_) {
            autosave();
        } else {
            keepRecovery();
        }
    }
    watchingRoom_ = false;
}

void ProjectDocument::discardChanges() {
    recoveryTimer_.cancel();
    autosaveTimer_.cancel();
    keptEdits_ = edits_;
    RecoveryKeeper::shared().release(this);
    saveFault_.reset();
    keepFault_.reset();
    showUnkept();
}

// ---- presenting

ostrel::Task<> ProjectDocument::present() {
    if (!readFile_) {
        if (media) {
            const Path file = *media;
            media.reset();
            loadMedia(file);
        }
        co_return;
    }
    ostrel::ProjectFile project = std::move(*readFile_);
    readFile_.reset();
    const bool unsaved = !fileURL_ || readURL_ != fileURL_;
    qCInfo(documentLog, "present %s unsaved=%d", displayName().c_str(), int(unsaved));
    keepOutside_.clear();
    if (project.keepOutside) keepOutside_.insert(project.keepOutside->begin(), project.keepOutside->end());
    if (!AppModel::harness()) {
        const auto source = readURL_ ? readURL_ : fileURL_;
        if (source && (inheritsReceived || ostrel::ProjectPackage::isQuarantined(*source))) receivedFrom_ = source;
    }
    const std::optional<Path> savedIn = fileURL_ ? std::optional<Path>(fileURL_->parent_path()) : std::nullopt;
    const std::string named = displayName();
    const Loading::Locator locate = [this, named](std::string stored, ostrel::CancelToken token) {
        return askWhereRecordingIs(services_.prompter, std::move(stored), named, window_ && window_->isVisible(),
                                   std::move(token));
    };
    const Loading::ProjectLoader load = documentProjectLoader(services_, *features_);
    const bool shown =
        co_await features_->loading.present(project, fileURL_, savedIn, named, unsaved, locate, load, tasks_.token());
    if (!shown) openFailed();
}

ostrel::Task<std::optional<fs::path>> askWhereRecordingIs(Prompter* prompter, std::string storedPath,
                                                          std::string named, bool sheet, ostrel::CancelToken token) {
    qCInfo(documentLog, "asking where %s is (%s)", storedPath.c_str(), sheet ? "sheet" : "alert");
    if (!prompter) co_return std::nullopt;
    const std::string& project = named;  // a const name, so std::quoted is no candidate
    const fs::path stored(storedPath);
    const std::string file = stored.filename().string();
    AlertQuestion q;
    q.message = "Where is " + quoted(file) + "?";
    if (FileAccess::sandboxed())
        q.informative = quoted(project) + " uses this recording, and Trevanta can't get to it at " + storedPath +
                        ". Show where it is to open the project.";
    else
        q.informative = quoted(project) + " uses this recording, and it isn't at " + storedPath +
                        " any more. Show where it is now to open the project.";
    q.buttons = {"Locate\u2026", "Cancel"};
    const auto answer = co_await prompter->alerted(q, token);
    if (answer != size_t(0)) co_return std::nullopt;
    const OpenPanel panel{FileKinds::media, "Choose " + quoted(file) + ", or the recording that replaces it", "Use",
                          stored.parent_path()};
    co_return co_await prompter->openedOne(panel, token);
}

ostrel::Task<> openProject(Loading& loading, fs::path url, Prompter* prompter, Loading::ProjectLoader load,
                           ostrel::CancelToken token) {
    const fs::path named = url.has_filename() ? url : url.parent_path();
    const std::string name = named.stem().string();
    auto project = ostrel::ProjectFile::read(url);
    if (!project) {
        const auto* e = std::get_if<ostrel::ProjectError>(&project.error());
        if (prompter)
            prompter->tell("Couldn't open " + quoted(name),
                           e ? e->description() : std::string("The project file couldn't be read."));
        co_return;
    }
    const Loading::Locator locate = [prompter, name](std::string stored, ostrel::CancelToken asking) {
        return askWhereRecordingIs(prompter, std::move(stored), name, false, std::move(asking));
    };
    const fs::path folder = named.parent_path();
    const bool shown = co_await loading.present(*project, url, folder, name, false, locate, load, token);
    if (!shown && prompter) prompter->tell("Couldn't open " + quoted(name), "The recordings it uses couldn't be found.");
}

void ProjectDocument::loadMedia(const Path& file) {
    if (services_.loadMedia)
        services_.loadMedia(*features_, file);
    else
        features_->loading.loadMedia(file);
}

void ProjectDocument::openProject(const Path& file) {
    const Loading::ProjectLoader load = documentProjectLoader(services_, *features_);
    tasks_.keep(nimbalo::openProject(features_->loading, file, services_.prompter, load, tasks_.token()));
}

void ProjectDocument::openDocument(const Path& file) {
    if (controller_) controller_->openFile(file);
}

void ProjectDocument::act(DocumentAct act) {
    switch (act) {
    case DocumentAct::save: DocumentFileOps::save(*this); break;
    case DocumentAct::duplicate: DocumentFileOps::duplicate(*this); break;
    case DocumentAct::saveAs: DocumentFileOps::saveAs(*this); break;
    case DocumentAct::rename: DocumentFileOps::rename(*this); break;
    case DocumentAct::moveTo: DocumentFileOps::moveTo(*this); break;
    case DocumentAct::revertToSaved: DocumentFileOps::revertToSaved(*this); break;
    case DocumentAct::browseVersions: DocumentFileOps::browseVersions(*this); break;
    }
}

// ---- after the model has loaded

void ProjectDocument::refreshWindow() {
    const bool edited = isDocumentEdited();
    qCDebug(documentLog, "%s edited=%d file=%s", displayName().c_str(), int(edited),
            fileURL_ ? fileURL_->c_str() : "none");
    if (!window_) return;
    window_->setTitle(displayName());
    window_->setEdited(edited);
    const auto& f = model_->footage();
    // An empty untitled window is not brought back at the next start.
    window_->setRestorable((f && f->first()) || fileURL_);
}

void ProjectDocument::projectLoaded() {
    refreshWindow();
    // Changes brought back after a crash, or a copy, live nowhere else yet:
    // they are kept as any edit is.
    if (!fileURL_ && model_->hasRecoveredChanges()) updateChangeCount();
    if (!receivedFrom_) return;
    const auto files = filesOutside(*receivedFrom_);
    if (files.empty()) {
        receivedFrom_.reset();
        return;
    }
    for (const auto& f : files) keepOutside_.insert(f.string());
    askAboutCopying(files);
}

std::vector<fs::path> ProjectDocument::filesOutside(const Path& package) const {
    std::vector<Path> out;
    const auto record = features_->loading.projectFile(std::nullopt);
    if (!record) return out;
    std::set<std::string> seen;
    for (const auto& file : record->filesInUse()) {
        const Path p = file.lexically_normal();
        if (!seen.insert(p.string()).second) continue;
        if (keepOutside_.contains(p.string())) continue;
        if (ostrel::ProjectPackage::isInside(p, package)) continue;
        if (!ostrel::ProjectPackage::isEmbeddable(p)) continue;
        out.push_back(p);
    }
    return out;
}

void ProjectDocument::askAboutCopying(const std::vector<Path>& files) {
    if (!window_) return;
    tasks_.keep(askAboutCopyingTask(files));
}

ostrel::Task<> ProjectDocument::askAboutCopyingTask(std::vector<Path> files) {
    const std::string home = services_.homeFolder ? services_.homeFolder() : QDir::homePath().toStdString();
    std::vector<std::string> lines;
    for (size_t i = 0; i < files.size() && i < 6; ++i) {
        std::string folder = files[i].parent_path().string();
        // Only a leading home folder becomes "~", not a longer name that starts alike.
        if (!home.empty() && (folder == home || folder.starts_with(home + "/")))
            folder = "~" + folder.substr(home.size());
        lines.push_back("\u2022 " + files[i].filename().string() + " (in " + folder + ")");
    }
    std::string listed;
    for (const auto& line : lines) listed += (listed.empty() ? "" : "\n") + line;
    if (files.size() > 6) listed += "\n\u2022 and " + std::to_string(files.size() - 6) + " more";
    const auto name = displayName();
    AlertQuestion q;
    q.message = "Copy files from this Mac into " + quoted(name.empty() ? "this project" : name) + "?";
    q.informative =
        "This project came from another Mac or the internet, and uses files that are on this Mac:\n\n" + listed +
        "\n\nA project keeps copies of the files it uses, and they go with it when it's sent on. If you don't copy "
        "them, the project still uses them here, from where they are.";
    q.buttons = {"Don't Copy", "Copy Into Project"};
    qCInfo(documentLog, "asking about %ld files from this Mac", long(files.size()));
    std::optional<size_t> answer = 0;
    if (services_.prompter) answer = co_await services_.prompter->alerted(q, tasks_.token());
    if (answer == size_t(1)) {
        qCInfo(documentLog, "copying %ld files from this Mac into the project", long(files.size()));
        for (const auto& f : files) keepOutside_.erase(f.string());
    }
    receivedFrom_.reset();
}

void ProjectDocument::openFailed() {
    if (!fileURL_ && !wasOpenedForFile) return;
    qCInfo(documentLog, "open failed, closing %s", displayName().c_str());
    ProjectDocumentController* controller = controller_;
    close();
    if (controller) controller->ensureWindow();
}

}  // namespace nimbalo
