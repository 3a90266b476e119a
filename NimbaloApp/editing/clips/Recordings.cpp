// The recordings that make up the footage: adding, inserting, replacing,
// swapping and removing them, how long a still among them shows, and their
// names for the video track. The cut, touches and blur areas live in joined
// recording time, so every change of the list carries them over.
#include "NimbaloApp/editing/clips/ClipEdits.h"

#include <algorithm>
#include <cctype>

#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/media/FootageRemap.h"

namespace nimbalo {

using ostrel::EditList;
using ostrel::EditSegment;
using ostrel::Footage;
using ostrel::FootageClip;
namespace ClipCheck = ostrel::ClipCheck;

bool ClipEdits::isStillFile(const Path& url) {
    std::string ext = url.extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static const std::set<std::string> pictures = {"png", "jpg", "jpeg", "heic", "heif", "tif", "tiff",
                                                   "gif", "bmp", "webp", "avif"};
    return pictures.count(ext) > 0;
}

ClipEdits::Path ClipEdits::shapeReference(const Clips& clips) {
    for (const auto& c : clips)
        if (!isStillFile(c.url)) return c.url;
    return clips.empty() ? Path{} : clips.front().url;
}

ClipEdits::OptionalIndex ClipEdits::recordingIndex(const Footage& footage, double atSource) {
    const auto starts = footage.starts();
    for (size_t i = starts.size(); i-- > 0;)
        if (starts[i] <= atSource + 0.000001) return int64_t(i);
    return std::nullopt;
}

ostrel::Task<ClipEdits::CheckedClips> ClipEdits::checkClips(Paths files, Path reference) {
    const RecordingPorts* ports = recordingPorts ? recordingPorts() : nullptr;
    ClipCheck::InfoReader read =
        ports && ports->clipReader ? ports->clipReader : ClipCheck::InfoReader(ClipCheck::info);
    auto check = [files, reference, read] { return ClipCheck::checkedClips(files, reference, read); };
    co_return co_await ostrel::onWorker(model_.workers(), model_.tasks().token(), check);
}

void ClipEdits::showClipProblem(const ClipCheck::InfoError& error, size_t count) {
    const auto alert = ClipCheck::clipProblemAlert(
        error, count, [](const ostrel::ExportError& e) { return AppModel::friendly(Failure{e}); });
    if (model_.prompter()) model_.prompter()->tell(alert.message, alert.informative);
}

void ClipEdits::rearrange(const Clips& clips, const std::vector<std::optional<int>>& sources, bool checkpointFirst,
                         const std::function<void(EditList&)>& adjust) {
    if (!model_.footage()) return;
    const Footage old = *model_.footage();
    const Footage now{clips};
    const ostrel::FootageRemap remap(old, now, sources);
    if (checkpointFirst) model_.checkpoint();
    EditList mapped = remap.edits(model_.workingEdits());
    if (adjust) adjust(mapped);
    model_.setTouches(remap.touches(model_.touches()));
    model_.setCensors(remap.censors(model_.censors()));
    model_.setFootage(now);
    model_.setSourceDuration(now.duration());
    timing_.setPauses(std::nullopt);
    model_.setSelectedClip(std::nullopt);
    model_.reload(mapped);
}

namespace {
bool rescans(const ostrel::TouchSet& touches) {
    return touches.source == ostrel::TouchSource::none || touches.source == ostrel::TouchSource::detected;
}
}  // namespace

void ClipEdits::chooseClipsToAdd() {
    if (!model_.footage() || !model_.prompter()) return;
    model_.tasks().keep(chooseClipsTask(false, model_.tasks().token()));
}

ostrel::Task<> ClipEdits::chooseClipsTask(bool inserting, ostrel::CancelToken token) {
    const OpenPanel panel{FileKinds::media,
                          inserting ? "Choose recordings to insert at the playhead"
                                    : "Choose recordings or screenshots to add after the last clip",
                          {}, {}, true};
    const auto files = co_await model_.prompter()->opened(panel, token);
    if (files.empty()) co_return;
    if (inserting)
        insertClips(files);
    else
        addClips(files);
}

// Clips of another shape may still join as a device track of their own.
void ClipEdits::refuseClips(const ClipCheck::InfoError& error, const Paths& urls) {
    const auto* problem = std::get_if<ClipCheck::Problem>(&error.error);
    const RecordingPorts* ports = recordingPorts ? recordingPorts() : nullptr;
    if (problem && problem->kind == ClipCheck::Problem::Kind::differentShape && ports && ports->offerDeviceTrack)
        ports->offerDeviceTrack(urls, *problem);
    else
        showClipProblem(error, urls.size());
}

void ClipEdits::addClips(const Paths& urls) {
    if (!model_.footage() || urls.empty()) return;
    model_.tasks().keep(addClipsTask(urls));
}

ostrel::Task<> ClipEdits::addClipsTask(Paths urls) {
    const Footage start = *model_.footage();
    const auto checked = co_await checkClips(urls, shapeReference(start.clips));
    if (!checked.ok()) co_return refuseClips(checked.error(), urls);
    if (!model_.sameFootage(start)) co_return;
    model_.checkpoint();
    EditList list = model_.workingEdits();
    double t = model_.sourceDuration();
    Footage grown = *model_.footage();
    for (const auto& clip : *checked) {
        list.segments.push_back(EditSegment::make(t, t + clip.duration));
        t += clip.duration;
        grown.clips.push_back(clip);
    }
    model_.setFootage(grown);
    model_.setSourceDuration(t);
    timing_.setPauses(std::nullopt);
    model_.reload(list);
    if (rescans(model_.touches())) scans_.detectTaps(true);
}

void ClipEdits::chooseClipsToInsert() {
    if (!model_.footage() || !model_.prompter()) return;
    model_.tasks().keep(chooseClipsTask(true, model_.tasks().token()));
}

void ClipEdits::insertClips(const Paths& urls) {
    if (!model_.footage() || urls.empty()) return;
    model_.tasks().keep(insertClipsTask(urls, model_.workingEdits().sourceTime(model_.query().time())));
}

ostrel::Task<> ClipEdits::insertClipsTask(Paths urls, double at) {
    const Footage start = *model_.footage();
    const auto checked = co_await checkClips(urls, shapeReference(start.clips));
    if (!checked.ok()) co_return refuseClips(checked.error(), urls);
    if (!model_.footage() || !model_.sameFootage(start)) co_return;
    const auto found = recordingIndex(*model_.footage(), at);
    if (!found) co_return;
    model_.checkpoint();
    const size_t i = size_t(*found);
    Clips clips = model_.footage()->clips;
    const double o = at - model_.footage()->starts()[i];
    const double d = clips[i].duration;
    size_t k;
    if (o > 0.1 && o < d - 0.1) {
        FootageClip second = clips[i];
        second.duration = d - o;
        second.sourceIn += o;
        clips[i].duration = o;
        clips.insert(clips.begin() + std::ptrdiff_t(i) + 1, second);
        // The split itself changes nothing in joined time.
        model_.setFootage(Footage{clips});
        k = i + 1;
    } else {
        k = o >= d - 0.1 ? i + 1 : i;
    }
    Clips now;
    std::vector<std::optional<int>> sources;
    for (size_t j = 0; j < k; ++j) {
        now.push_back(clips[j]);
        sources.push_back(int(j));
    }
    for (const auto& c : *checked) {
        now.push_back(c);
        sources.push_back(std::nullopt);
    }
    for (size_t j = k; j < clips.size(); ++j) {
        now.push_back(clips[j]);
        sources.push_back(int(j));
    }
    rearrange(now, sources, false);
    if (rescans(model_.touches())) scans_.detectTaps(true);
}

void ClipEdits::chooseReplacement(int64_t recording) {
    if (!model_.footage() || !model_.prompter() || recording < 0 || size_t(recording) >= model_.footage()->clips.size())
        return;
    model_.tasks().keep(chooseReplacementTask(recording, model_.tasks().token()));
}

ostrel::Task<> ClipEdits::chooseReplacementTask(int64_t recording, ostrel::CancelToken token) {
    const OpenPanel panel{FileKinds::media,
                          "Choose the recording to use instead of \u201C" + recordingName(recording) + "\u201D"};
    const auto file = co_await model_.prompter()->openedOne(panel, token);
    if (file) replaceRecording(recording, *file);
}

void ClipEdits::replaceRecording(int64_t recording, const Path& url) {
    if (!model_.footage() || recording < 0 || size_t(recording) >= model_.footage()->clips.size()) return;
    model_.tasks().keep(replaceRecordingTask(recording, url));
}

ostrel::Task<> ClipEdits::replaceRecordingTask(int64_t recording, Path url) {
    const Footage start = *model_.footage();
    Clips others = start.clips;
    others.erase(others.begin() + recording);
    const Path reference = others.empty() ? url : shapeReference(others);
    const auto checked = co_await checkClips(Paths(1, url), reference);
    if (!checked.ok() || checked->empty()) {
        if (!checked.ok()) showClipProblem(checked.error(), 1);
        co_return;
    }
    if (!model_.sameFootage(start)) co_return;
    Clips clips = start.clips;
    clips[size_t(recording)] = checked->front();
    std::vector<std::optional<int>> sources;
    for (size_t j = 0; j < clips.size(); ++j) sources.push_back(int(j));
    rearrange(clips, sources, true);
    if (rescans(model_.touches())) scans_.detectTaps(true);
}

void ClipEdits::moveRecording(int64_t recording, int64_t by) {
    if (!model_.footage()) return;
    const auto n = int64_t(model_.footage()->clips.size());
    const int64_t other = recording + by;
    if (recording < 0 || recording >= n || other < 0 || other >= n) return;
    Clips clips = model_.footage()->clips;
    std::vector<std::optional<int>> sources;
    for (int64_t j = 0; j < n; ++j) sources.push_back(int(j));
    std::swap(clips[size_t(recording)], clips[size_t(other)]);
    std::swap(sources[size_t(recording)], sources[size_t(other)]);
    rearrange(clips, sources, true);
}

void ClipEdits::removeRecording(int64_t recording) {
    if (!model_.footage()) return;
    const auto n = int64_t(model_.footage()->clips.size());
    if (n <= 1 || recording < 0 || recording >= n) return;
    Clips clips;
    std::vector<std::optional<int>> sources;
    for (int64_t j = 0; j < n; ++j) {
        if (j == recording) continue;
        clips.push_back(model_.footage()->clips[size_t(j)]);
        sources.push_back(int(j));
    }
    rearrange(clips, sources, true);
}

ClipEdits::OptionalIndex ClipEdits::recording(int64_t ofSegment) const {
    if (!model_.footage()) return std::nullopt;
    const EditList list = model_.workingEdits();
    if (ofSegment < 0 || size_t(ofSegment) >= list.segments.size()) return std::nullopt;
    return recordingIndex(*model_.footage(), list.segments[size_t(ofSegment)].sourceStart + 0.0001);
}

ClipEdits::OptionalText ClipEdits::recordingStartingAt(int64_t segment) const {
    if (!model_.footage() || model_.footage()->clips.size() < 2) return std::nullopt;
    const auto index = recording(segment);
    if (!index) return std::nullopt;
    if (segment > 0 && recording(segment - 1) == index) return std::nullopt;
    return recordingName(*index);
}

std::string ClipEdits::recordingName(int64_t recording) const {
    if (!model_.footage() || recording < 0 || size_t(recording) >= model_.footage()->clips.size()) return {};
    return model_.footage()->clips[size_t(recording)].url.stem().string();
}

bool ClipEdits::isScreenshot(int64_t recording) const {
    if (!model_.footage() || recording < 0 || size_t(recording) >= model_.footage()->clips.size()) return false;
    return isStillFile(model_.footage()->clips[size_t(recording)].url);
}

double ClipEdits::hold(int64_t recording) const {
    if (!model_.footage() || recording < 0 || size_t(recording) >= model_.footage()->clips.size()) return 0;
    return model_.footage()->clips[size_t(recording)].duration;
}

void ClipEdits::setHold(int64_t recording, double seconds) {
    if (!isScreenshot(recording) || !std::isfinite(seconds)) return;
    Clips clips = model_.footage()->clips;
    const size_t i = size_t(recording);
    const double start = model_.footage()->starts()[i];
    const double before = clips[i].duration;
    const double after = std::clamp(seconds, 0.5, 60.0);
    clips[i].duration = after;
    std::vector<std::optional<int>> sources;
    for (size_t j = 0; j < clips.size(); ++j) sources.push_back(int(j));
    const double shown = std::min(before, after);
    rearrange(clips, sources, true, [=](EditList& list) {
        for (auto& seg : list.segments) {
            if (seg.freeze) continue;
            if (std::abs(seg.sourceStart - start) <= 0.001 && std::abs(seg.sourceEnd - (start + shown)) <= 0.001)
                seg.sourceEnd = start + after;
        }
    });
}

}  // namespace nimbalo
