// The window's entry points for files: whether a file becomes this window's
// footage or goes to the document machinery, the open panels, and the folder
// in which files made from the footage are suggested.
#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>

#include "NimbaloApp/editing/loading/Loading.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/FileAccess.h"
#include "OstrelKit/platform/AppFolders.h"

namespace nimbalo {

namespace {

using Path = std::filesystem::path;

Path userHomeFolder() { return Path(QDir::homePath().toStdString()); }

// The user's Videos folder (xdg-user-dir VIDEOS) when it is there, else the home folder.
Path userMoviesFolder() {
    const QStringList found = QStandardPaths::standardLocations(QStandardPaths::MoviesLocation);
    if (found.isEmpty() || found.first().isEmpty() || !QDir(found.first()).exists()) return userHomeFolder();
    return Path(found.first().toStdString());
}

std::string lowerExtensionOf(const Path& url) {
    std::string ext = url.extension().string();
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

}  // namespace

bool Loading::isProjectFile(const Path& url) {
    // A package may be named with a closing slash.
    const Path named = url.has_filename() ? url : url.parent_path();
    const std::string ext = lowerExtensionOf(named);
    return ext == "kestrune" || ext == "nimbalo";
}

void Loading::open(const Path& url) {
    const bool project = isProjectFile(url);
    if (AppModel::harness()) {
        if (project) {
            if (ports_.document) ports_.document->openProject(url);
        } else {
            loadMedia(url);
        }
        return;
    }
    const auto& f = model_.footage();
    const bool empty = !f || f->clips.empty();
    if (empty && !project) {
        loadMedia(url);
        return;
    }
    // The document controller presents its own errors, a user's cancel aside.
    if (ports_.document) ports_.document->openDocument(url);
}

namespace {

const OpenPanel kFilePanel{FileKinds::footageOrProject, "Choose a screen recording, a screenshot or a project"};

}  // namespace

void Loading::chooseVideo() {
    if (model_.prompter()) model_.tasks().keep(chooseVideoTask(model_.tasks().token()));
}

ostrel::Task<> Loading::chooseVideoTask(ostrel::CancelToken token) {
    const auto url = co_await model_.prompter()->openedOne(kFilePanel, token);
    if (url) open(*url);
}

void Loading::chooseBackgroundVideo() {
    if (model_.prompter()) model_.tasks().keep(chooseBackdropTask(BackdropFile::video, model_.tasks().token()));
}

void Loading::chooseBackgroundImage() {
    if (model_.prompter()) model_.tasks().keep(chooseBackdropTask(BackdropFile::image, model_.tasks().token()));
}

void Loading::chooseEnvironmentImage() {
    if (model_.prompter()) model_.tasks().keep(chooseBackdropTask(BackdropFile::environment, model_.tasks().token()));
}

ostrel::Task<> Loading::chooseBackdropTask(BackdropFile kind, ostrel::CancelToken token) {
    OpenPanel panel{kind == BackdropFile::video ? FileKinds::movies : FileKinds::images};
    if (kind == BackdropFile::environment) panel.message = "Choose a panorama (HDR, JPEG or PNG) to light the device with";
    const auto url = co_await model_.prompter()->openedOne(panel, token);
    if (!url) co_return;
    switch (kind) {
    case BackdropFile::video:
        model_.setBackgroundVideo(*url);
        model_.setBackgroundMode(ostrel::BackgroundMode::video);
        break;
    case BackdropFile::image:
        model_.setBackgroundImage(*url);
        model_.setBackgroundMode(ostrel::BackgroundMode::image);
        break;
    case BackdropFile::environment: model_.setEnvironmentImage(*url); break;
    }
}

Loading::Path Loading::workingFolder(const AppModel& model) {
    const Path movies = userMoviesFolder();
    if (FileAccess::sandboxed()) return movies / "Kestrune";
    // A saved project's files go beside it, wherever it was last saved.
    if (const auto& project = model.projectURL()) {
        Path package = project->lexically_normal();
        if (!package.has_filename()) package = package.parent_path();  // named with a closing slash
        if (package.has_parent_path()) return package.parent_path();
    }
    const auto& f = model.footage();
    if (!f || f->clips.empty()) return movies;
    const Path clip = f->clips.front().url;
    // A duplicate's recording lies in its private folder; its work goes where its original's did.
    if (const auto copy = ostrel::AppFolders::duplicateFolderOf(clip))
        if (auto worksIn = ostrel::AppFolders::duplicateWorksIn(*copy)) return *worksIn;
    // A recording inside a project package: beside the package.
    for (Path p = clip.parent_path(); !p.empty(); p = p.parent_path()) {
        if (lowerExtensionOf(p) == "kestrune") return p.parent_path();
        if (p == p.root_path() || p == p.parent_path()) break;
    }
    // Never the recording's own folder, which may be one the user only reads from.
    return movies;
}

std::optional<Loading::Path> Loading::sampleURL() {
    static const std::optional<Path> url = []() -> std::optional<Path> {
        const auto resources = ostrel::AppFolders::resources();
        if (!resources) return std::nullopt;
        const Path sample = *resources / "Sample.mp4";
        std::error_code ec;
        if (!std::filesystem::is_regular_file(sample, ec)) return std::nullopt;
        return sample;
    }();
    return url;
}

}  // namespace nimbalo
