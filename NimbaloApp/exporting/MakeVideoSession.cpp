#include "NimbaloApp/exporting/MakeVideoSession.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Desktop.h"
#include "NimbaloApp/model/Prompter.h"

namespace nimbalo {

MakeVideoSession::MakeVideoSession(Features& window, Ports ports) : window_(window), ports_(std::move(ports)) {}

void MakeVideoSession::tell() {
    if (changed) changed();
}

void MakeVideoSession::setDestination(Destination d) {
    if (destination == d) return;
    destination = d;
    tell();
}

MakeVideoSession::Path MakeVideoSession::outputFolder() const {
    if (exportFolder) return *exportFolder;
    if (const auto& folder = window_.exports.exportFolder()) return *folder;
    return window_.exports.defaultExportURL().parent_path();
}

std::string MakeVideoSession::musicButton() const {
    return music ? music->filename().string() : std::string("Add Music\u2026");
}

void MakeVideoSession::chooseMusic() {
    if (window_.model.prompter()) asks_.keep(chooseMusicTask(asks_.token()));
}

ostrel::Task<> MakeVideoSession::chooseMusicTask(ostrel::CancelToken token) {
    const OpenPanel panel{.kinds = FileKinds::mediaOrAudio, .message = "Choose music for the video"};
    const auto files = co_await window_.model.prompter()->opened(panel, token);
    if (files.empty()) co_return;
    music = files.front();
    tell();
}

void MakeVideoSession::removeMusic() {
    music.reset();
    tell();
}

void MakeVideoSession::chooseFolder() {
    if (window_.model.prompter() && !running()) asks_.keep(chooseFolderTask(asks_.token()));
}

ostrel::Task<> MakeVideoSession::chooseFolderTask(ostrel::CancelToken token) {
    const Path start = outputFolder();
    const std::string message = "Choose where to save the finished video";
    const FolderAnswer answer = co_await window_.model.prompter()->folderChosen(start, message, token);
    if (!answer.confirmed) co_return;
    exportFolder = answer.folder;
    tell();
}

MakeVideoRequest MakeVideoSession::request() const {
    MakeVideoRequest r;
    r.destination = destination;
    r.headline = headline;
    if (!appName.empty()) r.appName = appName;
    r.music = music;
    r.folder = outputFolder();
    return r;
}

void MakeVideoSession::make() {
    if (running() || made_) return;
    failure_.reset();
    working_ = "Starting";
    tell();
    asks_.keep(run(request()));
}

ostrel::Task<> MakeVideoSession::run(MakeVideoRequest request) {
    const ostrel::CancelToken token = asks_.token();
    // Progress after the sheet went reaches nothing.
    const MakeVideoProgress progress = [this, token](const std::string& text) {
        if (token.isCancelled()) return;
        working_ = text;
        tell();
    };
    AppModel& model = window_.model;
    MakeVideoResult result =
        co_await ostrel::keptBy(model.tasks(), madeIn(model, ports_.run, std::move(request), progress), token);
    if (result)
        made_ = std::move(*result);
    else
        failure_ = result.error().message;
    working_.reset();
    tell();
}

ostrel::Task<MakeVideoResult> MakeVideoSession::madeIn(AppModel& model, MakeVideoRun runner,
                                                       MakeVideoRequest request, MakeVideoProgress progress) {
    model.checkpoint();
    const int64_t from = model.historyPosition();
    std::optional<MakeVideoResult> outcome;
    if (!runner) {
        outcome.emplace(ostrel::fail(
            MakeVideoError{"UNAVAILABLE", "Videos can't be made automatically in this window yet."}));
    } else {
        try {
            outcome.emplace(co_await runner(std::move(request), progress));
        } catch (const ostrel::Cancelled&) {
            throw;
        } catch (const std::exception& e) {
            outcome.emplace(ostrel::fail(MakeVideoError{"FAILED", e.what()}));
        }
    }
    const auto ends = model.endOneStep(from);
    if (*outcome && ends) model.addAutoStep(AppModel::AutoStep{ends->from, ends->to, kTitle});
    co_return std::move(*outcome);
}

std::string MakeVideoSession::heading() const {
    if (!made_) return kTitle;
    return made_->files.empty() ? "No files exported" : "Export complete";
}

std::optional<std::string> MakeVideoSession::stillWorthALook() const {
    if (!made_ || made_->left.empty()) return std::nullopt;
    std::string text = "Still worth a look: ";
    for (size_t i = 0; i < made_->left.size() && i < 3; ++i) {
        if (i > 0) text += ' ';
        text += made_->left[i].message;
    }
    return text;
}

void MakeVideoSession::showFiles() {
    if (canShowFiles() && ports_.desktop) ports_.desktop->reveal(made_->files);
}

void MakeVideoSession::reviewEdit() { window_.modes.switchMode(AppMode::edit); }

}  // namespace nimbalo
