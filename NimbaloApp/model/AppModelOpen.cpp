// The window's entry points for files: whether a file becomes this window's
// footage or goes to the document machinery, the open panels, and the folder
// in which files made from the footage are suggested.
#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/FileAccess.h"
#include "OstrelKit/platform/AppFolders.h"

namespace nimbalo {

namespace {

using Path = std::filesystem::path;

Path homeFolder() { return Path(QDir::homePath().toStdString()); }

Path moviesFolder() {
    const QStringList found = QStandardPaths::standardLocations(QStandardPaths::MoviesLocation);
    if (found.isEmpty() || found.first().isEmpty()) return homeFolder();
    return Path(found.first().toStdString());
}

std::string lowerExtension(const Path& url) {
    std::string ext = url.extension().string();
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// Whether `path` lies inside `folder` (not the folder itself).
bool inside(const Path& path, const Path& folder) {
    const std::string base = folder.lexically_normal().string();
    const std::string p = path.lexically_normal().string();
    const std::string prefix = base.empty() || base.back() == '/' ? base : base + "/";
    return p.size() > prefix.size() && p.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool AppModel::isProjectFile(const Path& url) {
    // A package may be named with a closing slash.
    const Path named = url.has_filename() ? url : url.parent_path();
    const std::string ext = lowerExtension(named);
    return ext == "kestrune" || ext == "nimbalo";
}

void AppModel::open(const Path& url) {
    const bool project = isProjectFile(url);
    if (harness()) {
        if (project) {
            if (ports.document) ports.document->openProject(url);
        } else {
            loadMedia(url);
        }
        return;
    }
    const auto& f = footage();
    const bool empty = !f || f->clips.empty();
    if (empty && !project) {
        loadMedia(url);
        return;
    }
    // The document controller presents its own errors, a user's cancel aside.
    if (ports.document) ports.document->openDocument(url);
}

std::optional<AppModel::Path> AppModel::chooseFile() {
    if (!prompter) return std::nullopt;
    return prompter->openOne({FileKinds::footageOrProject, "Choose a screen recording, a screenshot or a project"});
}

void AppModel::chooseVideo() {
    if (auto url = chooseFile()) open(*url);
}

void AppModel::chooseBackgroundVideo() {
    if (!prompter) return;
    const auto url = prompter->openOne({FileKinds::movies});
    if (!url) return;
    setBackgroundVideo(*url);
    setBackgroundMode(ostrel::BackgroundMode::video);
}

void AppModel::chooseBackgroundImage() {
    if (!prompter) return;
    const auto url = prompter->openOne({FileKinds::images});
    if (!url) return;
    setBackgroundImage(*url);
    setBackgroundMode(ostrel::BackgroundMode::image);
}

void AppModel::chooseEnvironmentImage() {
    if (!prompter) return;
    const auto url =
        prompter->openOne({FileKinds::images, "Choose a panorama (HDR, JPEG or PNG) to light the device with"});
    if (url) setEnvironmentImage(*url);
}

AppModel::Path AppModel::workingFolder() const {
    const Path movies = moviesFolder();
    if (FileAccess::sandboxed()) return movies / "Kestrune";
    const auto& f = footage();
    if (!f || f->clips.empty()) return homeFolder();
    const Path clip = f->clips.front().url;
    const Path folder = clip.parent_path();
    // The recording ships with the application, as the sample does.
    if (const auto resources = ostrel::AppFolders::resources(); resources && inside(clip, *resources)) return movies;
    for (Path p = folder; !p.empty(); p = p.parent_path()) {
        if (lowerExtension(p) == "kestrune") return p.parent_path();
        if (p == p.root_path() || p == p.parent_path()) break;
    }
    return folder;
}

std::optional<AppModel::Path> AppModel::sampleURL() {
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
