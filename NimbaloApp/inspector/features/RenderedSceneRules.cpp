#include "NimbaloApp/inspector/features/RenderedSceneRules.h"

#include <cctype>
#include <cmath>

#include <QByteArray>
#include <QImageReader>

#include "NimbaloApp/editing/WorkerReports.h"
#include "NimbaloApp/editing/scene/SceneEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/scenes/SceneFetch.h"

namespace nimbalo::renderedscene {

using ostrel::SceneLibrary::Shot;

std::string tileTitle(const Shot& shot) { return shot.title + (shot.portrait ? " 9:16" : ""); }

std::string tileHelp(const Shot& shot) {
    if (shot.installed)
        return shot.sceneTitle + ": " + shot.title + ", " + std::to_string(int64_t(std::round(shot.seconds))) +
               " s of camera move";
    const int64_t bytes = shot.download ? shot.download->bytes() : 0;
    return shot.sceneTitle + ": " + shot.title + ". Click to download (" + ostrel::NumText::formatFileSize(double(bytes)) +
           ")";
}

std::string capitalised(const std::string& name) {
    std::string out = name;
    bool start = true;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            c = char(start ? std::toupper(u) : std::tolower(u));
            start = false;
        } else {
            start = true;
        }
    }
    return out;
}

void use(AppModel& model, const Shot& shot) {
    SceneEdits::useRenderedScene(model, shot.id, shot.portrait);
}

QImage posterOf(const Shot& shot, const ostrel::SceneLibrary::Session& session) {
    if (shot.installed || !ostrel::SceneFetch::isURL(shot.poster)) {
        QImageReader reader(QString::fromStdString(shot.poster));
        reader.setAutoTransform(true);
        return reader.read();
    }
    // A poster is a small picture; a larger answer is not one.
    QByteArray bytes;
    const auto answer = ostrel::SceneFetch::get(shot.poster, session, [&bytes](const char* data, size_t size) {
        if (bytes.size() + qsizetype(size) > kPosterMaxBytes) return false;
        bytes.append(data, qsizetype(size));
        return true;
    });
    if (!answer.ok() || (answer.http && answer.status != 200)) return {};
    return QImage::fromData(bytes);
}

Library Library::standard() {
    Library l;
    l.installed = [] { return ostrel::SceneLibrary::installed(); };
    l.all = [] { return ostrel::SceneLibrary::all(); };
    l.download = [](const Shot& shot, const std::function<void(double)>& progress) {
        return ostrel::SceneLibrary::download(shot, ostrel::SceneLibrary::Session::shared(), progress);
    };
    l.poster = [](const Shot& shot) { return posterOf(shot, ostrel::SceneLibrary::Session::shared()); };
    return l;
}

Section::Section(AppModel& model, Library library) : model_(model), library_(std::move(library)) {}

Section::~Section() { tasks_.cancel(); }

void Section::tell() {
    if (changed) changed();
}

bool Section::visible() const { return !shots_.empty() || model_.scene().has_value(); }

const Shot* Section::currentShot() const {
    if (!model_.scene()) return nullptr;
    for (const auto& shot : shots_)
        if (shot.id == model_.scene()->id) return &shot;
    return nullptr;
}

void Section::load() { tasks_.keep(loadTask()); }

ostrel::Task<> Section::loadTask() {
    auto installed = library_.installed;
    auto all = library_.all;
    auto readInstalled = [installed] { return installed ? installed() : std::vector<Shot>{}; };
    show(co_await ostrel::onWorker(model_.workers(), tasks_.token(), readInstalled));
    auto readAll = [all] { return all ? all() : std::vector<Shot>{}; };
    show(co_await ostrel::onWorker(model_.workers(), tasks_.token(), readAll));
}

void Section::show(std::vector<Shot> shots) {
    shots_ = std::move(shots);
    std::vector<Shot> wanted;
    for (const auto& shot : shots_)
        if (!(shot.installed && posters_.count(shot.id)) && postersAsked_.insert({shot.id, shot.installed}).second)
            wanted.push_back(shot);
    tell();
    for (auto& shot : wanted) tasks_.keep(posterTask(std::move(shot)));
}

ostrel::Task<> Section::posterTask(Shot shot) {
    auto read = [poster = library_.poster, shot] { return poster ? poster(shot) : QImage(); };
    QImage picture = co_await ostrel::onWorker(model_.workers(), tasks_.token(), read);
    if (shot.installed) {
        if (picture.isNull()) {
            posters_.erase(shot.id);
            co_return;
        }
        posters_[shot.id] = std::move(picture);
    } else {
        if (picture.isNull()) co_return;
        offeredPosters_[shot.id] = std::move(picture);
    }
    tell();
}

void Section::choose(const std::optional<std::string>& id) {
    problem_.reset();
    picked_ = id;
    const Shot* shot = nullptr;
    if (id)
        for (const auto& s : shots_)
            if (s.id == *id) shot = &s;
    if (!shot) {
        SceneEdits::clearRenderedScene(model_);
        tell();
        return;
    }
    if (shot->installed) {
        use(model_, *shot);
        tell();
        return;
    }
    if (downloading_.count(*id)) return;
    downloading_[*id] = 0;
    tell();
    tasks_.keep(downloadTask(*shot));
}

ostrel::Task<> Section::downloadTask(Shot shot) {
    const std::string id = shot.id;
    ProgressRelay relay([this, id](double fraction) {
        // Late reports after the end are dropped.
        if (auto it = downloading_.find(id); it != downloading_.end()) {
            it->second = fraction;
            tell();
        }
    });
    auto download = library_.download;
    auto report = relay.reporter();
    auto fetch = [download, shot, report]() -> ostrel::Status<ostrel::SceneLibrary::DownloadError> {
        if (!download) return base::fail(ostrel::SceneLibrary::DownloadError::failed("no scene library"));
        return download(shot, report);
    };
    const auto result = co_await ostrel::onWorker(model_.workers(), tasks_.token(), fetch);
    downloading_.erase(id);
    if (!result) {
        problem_ = result.error().description();
        tell();
        co_return;
    }
    auto all = library_.all;
    auto readAll = [all] { return all ? all() : std::vector<Shot>{}; };
    show(co_await ostrel::onWorker(model_.workers(), tasks_.token(), readAll));
    // Applied only when nothing else was picked meanwhile.
    if (picked_ != std::optional<std::optional<std::string>>(id)) co_return;
    for (const auto& s : shots_)
        if (s.id == id && s.installed) {
            use(model_, s);
            tell();
        }
}

}  // namespace nimbalo::renderedscene
