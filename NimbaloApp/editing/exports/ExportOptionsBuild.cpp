// Where an export goes and with what: the default file, the panels, the
// options of the current state and the batch's jobs.
#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/exports/ExportPresets.h"
#include "NimbaloApp/editing/exports/Exports.h"
#include "NimbaloApp/editing/loading/Loading.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/project/ProjectFile.h"
#include "OstrelKit/scenes/SceneLibrary.h"

namespace nimbalo {

namespace {

namespace fs = std::filesystem;

// The model as a render of the saved project sees it, so that exports leave
// out switched-off lanes by the same rules as a saved project's render; the
// model's own touches, live shots, sound and background then take the place
// of the view's.
static_assert(kProjectFieldCount == 31, "give the render view the new project field here");
ostrel::ProjectFile renderView(const AppModel& m) {
    ostrel::ProjectFile p;
    copyLookAndItems(m, p);
    p.extraTracks = m.extraTracks();
    p.primaryPlacement = m.primaryPlacement();
    p.primaryVisibleEnd = m.primaryVisibleEnd();
    p.rotationMarkers = m.rotationMarkers();
    p.foldMarkers = m.foldMarkers();
    p.outerVideo = m.outerVideo();
    p.outerVideoOffset = m.outerVideoOffset();
    p.captions = m.captions();
    p.callouts = m.callouts();
    const auto& off = m.offLanes();
    p.offLanes = std::vector<ostrel::TrackLane>(off.begin(), off.end());
    p.environmentImage = m.environmentImage();
    p.scene = m.scene();
    return p;
}

SaveType fileType(ostrel::OutputKind kind, ostrel::OutputCodec codec) {
    switch (kind) {
        case ostrel::OutputKind::gif: return SaveType::gif;
        case ostrel::OutputKind::png: return SaveType::png;
        case ostrel::OutputKind::mp4: break;
    }
    return codec == ostrel::OutputCodec::prores4444 ? SaveType::quickTimeMovie : SaveType::mpeg4Movie;
}

}  // namespace

ostrel::PixelSize Exports::outputSize() const {
    if (outputKind() != ostrel::OutputKind::gif) return ostrel::size(model_.aspect(), quality());
    const ostrel::PixelSize full = ostrel::size(model_.aspect(), ostrel::OutputPreset::hd1080);
    const int64_t width = std::min<int64_t>(gifWidth(), full.width);
    const double height = double(width) * double(full.height) / double(full.width);
    return {width, int64_t(std::lround(height / 2)) * 2};
}

Exports::Path Exports::defaultExportURL() const {
    const ostrel::PixelSize size = outputSize();
    return loading_.workingFolder() /
           (model_.fileName() + " " + std::to_string(size.width) + "x" + std::to_string(size.height) + "." +
            std::string(exportExtension(outputKind(), codec())));
}

void Exports::forgetLastVideo() {
    setExportURL(std::nullopt);
    if (!std::holds_alternative<ExportState::Running>(exportState().value)) setExportState(ExportState{});
}

void Exports::chooseExportURL() {
    if (model_.prompter()) model_.tasks().keep(chooseExportURLTask(model_.tasks().token()));
}

ostrel::Task<> Exports::chooseExportURLTask(ostrel::CancelToken token) {
    const Path target = exportURL().value_or(defaultExportURL());
    const SavePanel panel{fileType(outputKind(), codec()), target.filename().string(), target.parent_path()};
    const auto chosen = co_await model_.prompter()->saved(panel, token);
    if (!chosen) co_return;
    setExportURL(*chosen);
    replaceConfirmed_ = *chosen;
}

void Exports::chooseExportFolder() {
    if (model_.prompter()) model_.tasks().keep(chooseExportFolderTask(model_.tasks().token()));
}

ostrel::Task<> Exports::chooseExportFolderTask(ostrel::CancelToken token) {
    const Path start = exportFolder().value_or(defaultExportURL().parent_path());
    const auto answer = co_await model_.prompter()->folderChosen(start, {}, token);
    if (answer.confirmed) setExportFolder(answer.folder);
}

ostrel::ExportOptions Exports::baseOptions() const {
    ostrel::ExportOptions o =
        renderView(model_).renderOptions([](const std::string& id) { return ostrel::SceneLibrary::folderFor(id); });
    o.touches = model_.editedTouches();
    o.audio = model_.liveAudio();
    o.cameraShots = model_.liveShots();
    o.background = model_.background();
    o.preset = quality();
    o.codec = codec();
    o.tenBit = tenBit();
    o.fps = fps();
    o.kind = outputKind();
    o.gifFPS = gifFPS();
    o.gifWidth = gifWidth();
    const ostrel::PreviewQuery& preview = model_.query();
    o.stillTime = stillAtPlayhead() ? std::optional<double>(preview.outputTime(preview.time())) : std::nullopt;
    o.stillDuration = preview.isStill() ? preview.primaryDuration() : ostrel::ExportOptions().stillDuration;
    if (ostrel::isAppStore(o.aspect)) {
        o.codec = ostrel::OutputCodec::h264;
        o.fps = 30;
        o.tenBit = false;
    }
    return o;
}

std::vector<Exports::ExportJob> Exports::batchJobs() const {
    const Path folder = exportFolder().value_or(defaultExportURL().parent_path());
    const TextSet chosen = batchPresets();
    std::vector<ExportJob> jobs;
    for (const ExportPresetSpec& row : ExportPresetSpec::all()) {
        if (!chosen.contains(row.id)) continue;
        const std::string file =
            model_.fileName() + " \u2013 " + row.name + "." + std::string(exportExtension(row.kind, row.codec));
        jobs.push_back({folder / file, destinationOptions(row), row.name});
    }
    return jobs;
}

ostrel::ExportOptions Exports::destinationOptions(const ExportPresetSpec& row) const {
    ostrel::ExportOptions o = baseOptions();
    o.kind = row.kind;
    o.aspect = row.aspect;
    o.preset = row.quality;
    o.codec = row.codec;
    o.fps = row.fps;
    o.tenBit = false;
    o.gifWidth = row.gifWidth;
    o.gifFPS = 20;
    o.stillTime.reset();
    return o;
}

}  // namespace nimbalo
