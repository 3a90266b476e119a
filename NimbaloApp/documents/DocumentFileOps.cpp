#include "NimbaloApp/documents/DocumentFileOps.h"

#include <cctype>
#include <cerrno>

#include "NimbaloApp/model/AppWide.h"
#include "OstrelKit/platform/SafePlacing.h"
#include "OstrelKit/project/PackagePlace.h"

namespace nimbalo::DocumentFileOps {

namespace fs = std::filesystem;

namespace {

std::string quotedName(const std::string& text) { return "\u201C" + text + "\u201D"; }

Prompter* prompterOf(const ProjectDocument& d) { return d.model().prompter(); }

void tellFailure(const ProjectDocument& d, const std::string& message, const std::string& informative) {
    qCWarning(documentLog, "%s %s", message.c_str(), informative.c_str());
    if (Prompter* p = prompterOf(d)) p->tell(message, informative);
}

void tellSaveFailure(const ProjectDocument& d, const DocumentError& e) {
    std::string why = e.description;
    if (!e.recoverySuggestion.empty()) why += (why.empty() ? "" : " ") + e.recoverySuggestion;
    tellFailure(d, "Couldn't save " + quotedName(d.displayName()), why);
}

ProjectDocument::SaveCompletion reportingTo(ProjectDocument& d) {
    return [&d](const std::optional<DocumentError>& error) {
        if (error && error->code != DocumentError::userCancelled) tellSaveFailure(d, *error);
    };
}

ostrel::SafeFs::Error takenError(const fs::path& to) {
    return {EEXIST, "There's already an item named " + quotedName(to.filename().string()) + " in " +
                        quotedName(to.parent_path().filename().string()) + ". Choose another name or place."};
}

ostrel::Result<Path, ostrel::SafeFs::Error> moveNoReplace(const Path& from, const Path& to) {
    auto moved = ostrel::SafeFs::moveNew(from, to);
    if (moved) return to;
    if (moved.error().code == EEXIST || moved.error().code == ENOTEMPTY) return ostrel::fail(takenError(to));
    return ostrel::fail(moved.error());
}

// The file is now at `to`: the document follows, and so do the recent files.
void followMove(ProjectDocument& d, const Path& from, const Path& to) {
    d.setFileURL(to);
    if (AppWide* wide = d.model().appWide()) wide->forgetRecent(from);
    d.model().noteRecent(to);
    d.refreshWindow();
}

Path withProjectExtension(Path url) {
    std::string ext = url.extension().string();
    for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext != std::string(".") + projectExtension) url += std::string(".") + projectExtension;
    return url;
}

ostrel::Task<> fileOpEnded(ostrel::Task<bool> task) { co_await std::move(task); }

}  // namespace

std::string packageName(const ProjectDocument& document) { return document.displayName(); }

ostrel::Result<Path, ostrel::SafeFs::Error> renamed(const Path& package, const std::string& name) {
    std::string file = name;
    const std::string ext = package.extension().string();
    if (!ext.empty() && fs::path(file).extension().string() != ext) file += ext;
    if (!ostrel::SafeFs::validName(file))
        return ostrel::fail(ostrel::SafeFs::Error{
            EINVAL, "The name " + quotedName(name) + " can't be used. Choose a name without \u201C/\u201D or \u201C:\u201D "
                                                     "that doesn't start with a dot."});
    const Path to = package.parent_path() / file;
    if (to == package) return to;
    return moveNoReplace(package, to);
}

ostrel::Result<Path, ostrel::SafeFs::Error> moved(const Path& package, const Path& folder) {
    const Path to = folder / package.filename();
    if (const auto outer = ostrel::PackagePlace::enclosingPackage(to))
        return ostrel::fail(ostrel::SafeFs::Error{
            EINVAL, "A project can't be put inside another project, and " + quotedName(outer->filename().string()) +
                        " is a project. Choose the folder it's in, or another folder."});
    if (to.lexically_normal() == package.lexically_normal() || ostrel::SafeFs::sameFile(folder, package.parent_path()))
        return package;
    return moveNoReplace(package, to);
}

void save(ProjectDocument& document) {
    if (!document.fileURL()) {
        if (prompterOf(document))
            document.tasks().keep(fileOpEnded(savedUntitled(document, document.tasks().token())));
        return;
    }
    document.save(*document.fileURL(), SaveOperation::save, reportingTo(document));
}

void saveAs(ProjectDocument& document) {
    if (prompterOf(document)) document.tasks().keep(fileOpEnded(savedAs(document, document.tasks().token())));
}

namespace {

// Saves as at `url` and ends once the save has, its question included (another copy changed the file).
ostrel::Task<bool> savedAt(ProjectDocument& document, Path url, ostrel::CancelToken token) {
    ProjectDocument* saving = &document;
    auto start = [saving, url = std::move(url)](std::function<void()> done) {
        const auto report = reportingTo(*saving);
        saving->save(url, SaveOperation::saveAs, [report, done](const std::optional<DocumentError>& error) {
            report(error);
            done();
        });
    };
    co_await ostrel::answered(token, start);
    co_return document.fileURL().has_value() && !document.hasUnkeptChanges();
}

}  // namespace

ostrel::Task<bool> savedAs(ProjectDocument& document, ostrel::CancelToken token) {
    Prompter* p = prompterOf(document);
    if (!p) co_return false;
    // An untitled project starts in the user's Videos folder, not beside its
    // recording; changes brought back to a project, beside that project.
    const auto& home = document.broughtBackTo();
    const Path folder = document.fileURL() ? document.fileURL()->parent_path()
                        : home             ? home->parent_path()
                                           : document.features().loading.workingFolder();
    const SavePanel panel{SaveType::project, packageName(document) + "." + projectExtension, folder};
    const auto target = co_await p->saved(panel, token);
    if (!target) co_return false;
    co_return co_await savedAt(document, withProjectExtension(*target), token);
}

ostrel::Task<bool> savedUntitled(ProjectDocument& document, ostrel::CancelToken token) {
    Prompter* p = prompterOf(document);
    if (!p) co_return false;
    const std::optional<Path> home = document.broughtBackTo();
    std::error_code ec;
    if (!home || !fs::exists(*home, ec)) co_return co_await savedAs(document, token);
    // A save panel steps into a package named in it rather than replace it:
    // the way back is asked here.
    AlertQuestion q;
    q.message = "Put your changes back into " + quotedName(document.displayName()) + "?";
    q.informative = "Saving replaces " + quotedName(home->filename().string()) + " in " +
                    home->parent_path().string() +
                    " with this window's project, the changes brought back included. To keep it as it is, choose "
                    "Save As\u2026 and another name.";
    q.buttons = {"Replace", "Save As\u2026", "Cancel"};
    q.escape = 2;
    const auto answer = co_await p->alerted(q, token);
    if (answer == size_t(1)) co_return co_await savedAs(document, token);
    if (answer != size_t(0) || document.fileURL()) co_return false;
    qCInfo(documentLog, "putting brought back changes into %s", home->c_str());
    co_return co_await savedAt(document, *home, token);
}

void duplicate(ProjectDocument& document) {
    std::optional<DocumentError> error;
    if (!document.duplicate(&error) && error)
        tellFailure(document, "Couldn't duplicate " + quotedName(document.displayName()), error->description);
}

namespace {

// Kept by the document's tasks, which end when it closes.
ostrel::Task<> renameFileTask(ProjectDocument& document, ostrel::CancelToken token) {
    Prompter* p = prompterOf(document);
    const std::string current = document.displayName();
    const NameQuestion question{"Rename", "Enter a new name for " + quotedName(current) + ".", current, std::nullopt};
    const NameAnswer answer = co_await p->named(question, token);
    if (!answer.saved) co_return;
    const QString trimmed = QString::fromStdString(answer.text).trimmed();
    const std::string name = trimmed.toStdString();
    if (name.empty() || name == current) co_return;
    if (!document.fileURL()) {
        document.setDisplayName(name);
        document.refreshWindow();
        co_return;
    }
    const Path from = *document.fileURL();
    auto to = renamed(from, name);
    if (!to) {
        tellFailure(document, "Couldn't rename " + quotedName(current), to.error().description);
        co_return;
    }
    qCInfo(documentLog, "renamed %s to %s", from.c_str(), to->c_str());
    followMove(document, from, *to);
}

}  // namespace

void rename(ProjectDocument& document) {
    if (prompterOf(document)) document.tasks().keep(renameFileTask(document, document.tasks().token()));
}

namespace {

// Kept by the document's tasks, which end when it closes.
ostrel::Task<> moveFileTask(ProjectDocument& document, ostrel::CancelToken token) {
    Prompter* p = prompterOf(document);
    const Path start =
        document.fileURL() ? document.fileURL()->parent_path() : document.features().loading.workingFolder();
    const FolderAnswer answer = co_await p->folderChosen(start, {}, token);
    if (!answer.confirmed || !answer.folder) co_return;
    const Path folder = *answer.folder;
    if (!document.fileURL()) {
        document.save(folder / (packageName(document) + "." + projectExtension), SaveOperation::saveAs,
                      reportingTo(document));
        co_return;
    }
    const Path from = *document.fileURL();
    auto to = moved(from, folder);
    if (!to && to.error().code == EXDEV) {
        // Another disk: a whole package is written there; the old one stays.
        const Path there = folder / from.filename();
        std::error_code ec;
        if (fs::exists(fs::symlink_status(there, ec))) {
            tellFailure(document, "Couldn't move " + quotedName(document.displayName()), takenError(there).description);
            co_return;
        }
        qCInfo(documentLog, "moving %s to another disk: saving a copy at %s", from.c_str(), there.c_str());
        document.save(there, SaveOperation::saveAs, reportingTo(document));
        co_return;
    }
    if (!to) {
        tellFailure(document, "Couldn't move " + quotedName(document.displayName()), to.error().description);
        co_return;
    }
    if (*to == from) co_return;
    qCInfo(documentLog, "moved %s to %s", from.c_str(), to->c_str());
    followMove(document, from, *to);
}

}  // namespace

void moveTo(ProjectDocument& document) {
    if (prompterOf(document)) document.tasks().keep(moveFileTask(document, document.tasks().token()));
}

namespace {

// Kept by the document's tasks, which end when it closes.
ostrel::Task<> revertFileTask(ProjectDocument& document, ostrel::CancelToken token) {
    Prompter* p = prompterOf(document);
    AlertQuestion q;
    q.message = "Revert to the last saved version of " + quotedName(document.displayName()) + "?";
    q.informative = "The changes made since it was last saved will be lost.";
    // Keeping the changes is the safe choice: first, and what Escape does.
    q.buttons = {"Cancel", "Revert"};
    q.escape = 0;
    const auto answer = co_await p->alerted(q, token);
    // The file may have gone from the document while the question was up.
    if (answer != size_t(1) || !document.fileURL()) co_return;
    qCInfo(documentLog, "revert %s", document.fileURL()->c_str());
    if (auto error = document.read(*document.fileURL()))
        tellFailure(document, "Couldn't revert " + quotedName(document.displayName()), error->description);
}

}  // namespace

void revertToSaved(ProjectDocument& document) {
    if (document.fileURL() && prompterOf(document))
        document.tasks().keep(revertFileTask(document, document.tasks().token()));
}

void browseVersions(ProjectDocument& document) {
    tellFailure(document, "Versions aren't available",
                "Earlier versions of a project aren't kept on this computer. Choose Duplicate or Save As\u2026 to "
                "keep a copy before you change it.");
}

}  // namespace nimbalo::DocumentFileOps
