// The recordings that make up the footage: adding, inserting, replacing,
// swapping and removing them, how long a still among them shows, and their
// names for the video track. The cut, touches and blur areas live in joined
// recording time, so every change of the list carries them over.
#include <algorithm>
#include <cctype>

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/media/FootageRemap.h"

namespace nimbalo {

using ostrel::EditList;
using ostrel::EditSegment;
using ostrel::Footage;
using ostrel::FootageClip;
namespace ClipCheck = ostrel::ClipCheck;

const std::vector<std::string>& AppModel::clipTypes() {
    static const std::vector<std::string> types = {"movie", "mpeg4Movie", "quickTimeMovie", "png",
                                                   "jpeg",  "heic",       "image"};
    return types;
}

bool AppModel::isStillFile(const Path& url) {
    std::string ext = url.extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    static const std::set<std::string> pictures = {"png", "jpg", "jpeg", "heic", "heif", "tif", "tiff",
                                                   "gif", "bmp", "webp", "avif"};
    return pictures.count(ext) > 0;
}

AppModel::Path AppModel::shapeReference(const Clips& clips) {
    for (const auto& c : clips)
        if (!isStillFile(c.url)) return c.url;
    return clips.empty() ? Path{} : clips.front().url;
}

AppModel::OptionalIndex AppModel::recordingIndex(const Footage& footage, double atSource) {
    const auto starts = footage.starts();
    for (size_t i = starts.size(); i-- > 0;)
        if (starts[i] <= atSource + 0.000001) return int64_t(i);
    return std::nullopt;
}

ostrel::Task<AppModel::CheckedClips> AppModel::checkClips(Paths files, Path reference) {
    ClipCheck::InfoReader read =
        recordingPorts.clipReader ? recordingPorts.clipReader : ClipCheck::InfoReader(ClipCheck::info);
    auto check = [files, reference, read] { return ClipCheck::checkedClips(files, reference, read); };
    co_return co_await ostrel::onWorker(workers(), tasks_.token(), check);
}

void AppModel::showClipProblem(const ClipCheck::InfoError& error, size_t count) {
    const auto alert = ClipCheck::clipProblemAlert(
        error, count, [](const ostrel::ExportError& e) { return friendly(Failure{e}); });
    if (prompter) prompter->tell(alert.message, alert.informative);
}

void AppModel::rearrange(const Clips& clips, const std::vector<std::optional<int>>& sources, bool checkpointFirst,
                         const std::function<void(EditList&)>& adjust) {
    if (!footage()) return;
    const Footage old = *footage();
    const Footage now{clips};
    const ostrel::FootageRemap remap(old, now, sources);
    if (checkpointFirst) checkpoint();
    EditList mapped = remap.edits(workingEdits());
    if (adjust) adjust(mapped);
    setTouches(remap.touches(touches()));
    setCensors(remap.censors(censors()));
    setFootage(now);
    setSourceDuration(now.duration());
    setPauses(std::nullopt);
    setSelectedClip(std::nullopt);
    reload(mapped);
}

namespace {
bool rescans(const ostrel::TouchSet& touches) {
    return touches.source == ostrel::TouchSource::none || touches.source == ostrel::TouchSource::detected;
}
}  // namespace

void AppModel::chooseClipsToAdd() {
    if (!footage() || !prompter) return;
    const auto files =
        prompter->open({FileKinds::media, "Choose recordings or screenshots to add after the last clip", {}, {}, true});
    if (!files.empty()) addClips(files);
}

// Clips of another shape may still join as a device track of their own.
void AppModel::refuseClips(const ClipCheck::InfoError& error, const Paths& urls) {
    const auto* problem = std::get_if<ClipCheck::Problem>(&error.error);
    if (problem && problem->kind == ClipCheck::Problem::Kind::differentShape && recordingPorts.offerDeviceTrack)
        recordingPorts.offerDeviceTrack(urls, *problem);
    else
        showClipProblem(error, urls.size());
}

void AppModel::addClips(const Paths& urls) {
    if (!footage() || urls.empty()) return;
    tasks_.keep(addClipsTask(urls));
}

ostrel::Task<> AppModel::addClipsTask(Paths urls) {
    const Footage start = *footage();
    const auto checked = co_await checkClips(urls, shapeReference(start.clips));
    if (!checked.ok()) co_return refuseClips(checked.error(), urls);
    if (!sameFootage(start)) co_return;
    checkpoint();
    EditList list = workingEdits();
    double t = sourceDuration();
    Footage grown = *footage();
    for (const auto& clip : *checked) {
        list.segments.push_back(EditSegment::make(t, t + clip.duration));
        t += clip.duration;
        grown.clips.push_back(clip);
    }
    setFootage(grown);
    setSourceDuration(t);
    setPauses(std::nullopt);
    reload(list);
    if (rescans(touches())) detectTaps(true);
}

void AppModel::chooseClipsToInsert() {
    if (!footage() || !prompter) return;
    const auto files = prompter->open({FileKinds::media, "Choose recordings to insert at the playhead", {}, {}, true});
    if (!files.empty()) insertClips(files);
}

void AppModel::insertClips(const Paths& urls) {
    if (!footage() || urls.empty()) return;
    tasks_.keep(insertClipsTask(urls, workingEdits().sourceTime(preview_->time())));
}

ostrel::Task<> AppModel::insertClipsTask(Paths urls, double at) {
    const Footage start = *footage();
    const auto checked = co_await checkClips(urls, shapeReference(start.clips));
    if (!checked.ok()) co_return refuseClips(checked.error(), urls);
    if (!footage() || !sameFootage(start)) co_return;
    const auto found = recordingIndex(*footage(), at);
    if (!found) co_return;
    checkpoint();
    const size_t i = size_t(*found);
    Clips clips = footage()->clips;
    const double o = at - footage()->starts()[i];
    const double d = clips[i].duration;
    size_t k;
    if (o > 0.1 && o < d - 0.1) {
        FootageClip second = clips[i];
        second.duration = d - o;
        second.sourceIn += o;
        clips[i].duration = o;
        clips.insert(clips.begin() + std::ptrdiff_t(i) + 1, second);
        // The split itself changes nothing in joined time.
        setFootage(Footage{clips});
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
    if (rescans(touches())) detectTaps(true);
}

void AppModel::chooseReplacement(int64_t recording) {
    if (!footage() || !prompter || recording < 0 || size_t(recording) >= footage()->clips.size()) return;
    const auto file = prompter->openOne(
        {FileKinds::media, "Choose the recording to use instead of \u201C" + recordingName(recording) + "\u201D"});
    if (file) replaceRecording(recording, *file);
}

void AppModel::replaceRecording(int64_t recording, const Path& url) {
    if (!footage() || recording < 0 || size_t(recording) >= footage()->clips.size()) return;
    tasks_.keep(replaceRecordingTask(recording, url));
}

ostrel::Task<> AppModel::replaceRecordingTask(int64_t recording, Path url) {
    const Footage start = *footage();
    Clips others = start.clips;
    others.erase(others.begin() + recording);
    const Path reference = others.empty() ? url : shapeReference(others);
    const auto checked = co_await checkClips(Paths(1, url), reference);
    if (!checked.ok() || checked->empty()) {
        if (!checked.ok()) showClipProblem(checked.error(), 1);
        co_return;
    }
    if (!sameFootage(start)) co_return;
    Clips clips = start.clips;
    clips[size_t(recording)] = checked->front();
    std::vector<std::optional<int>> sources;
    for (size_t j = 0; j < clips.size(); ++j) sources.push_back(int(j));
    rearrange(clips, sources, true);
    if (rescans(touches())) detectTaps(true);
}

void AppModel::moveRecording(int64_t recording, int64_t by) {
    if (!footage()) return;
    const auto n = int64_t(footage()->clips.size());
    const int64_t other = recording + by;
    if (recording < 0 || recording >= n || other < 0 || other >= n) return;
    Clips clips = footage()->clips;
    std::vector<std::optional<int>> sources;
    for (int64_t j = 0; j < n; ++j) sources.push_back(int(j));
    std::swap(clips[size_t(recording)], clips[size_t(other)]);
    std::swap(sources[size_t(recording)], sources[size_t(other)]);
    rearrange(clips, sources, true);
}

void AppModel::removeRecording(int64_t recording) {
    if (!footage()) return;
    const auto n = int64_t(footage()->clips.size());
    if (n <= 1 || recording < 0 || recording >= n) return;
    Clips clips;
    std::vector<std::optional<int>> sources;
    for (int64_t j = 0; j < n; ++j) {
        if (j == recording) continue;
        clips.push_back(footage()->clips[size_t(j)]);
        sources.push_back(int(j));
    }
    rearrange(clips, sources, true);
}

AppModel::OptionalIndex AppModel::recording(int64_t ofSegment) const {
    if (!footage()) return std::nullopt;
    const EditList list = workingEdits();
    if (ofSegment < 0 || size_t(ofSegment) >= list.segments.size()) return std::nullopt;
    return recordingIndex(*footage(), list.segments[size_t(ofSegment)].sourceStart + 0.0001);
}

AppModel::OptionalText AppModel::recordingStartingAt(int64_t segment) const {
    if (!footage() || footage()->clips.size() < 2) return std::nullopt;
    const auto index = recording(segment);
    if (!index) return std::nullopt;
    if (segment > 0 && recording(segment - 1) == index) return std::nullopt;
    return recordingName(*index);
}

std::string AppModel::recordingName(int64_t recording) const {
    if (!footage() || recording < 0 || size_t(recording) >= footage()->clips.size()) return {};
    return footage()->clips[size_t(recording)].url.stem().string();
}

bool AppModel::isScreenshot(int64_t recording) const {
    if (!footage() || recording < 0 || size_t(recording) >= footage()->clips.size()) return false;
    return isStillFile(footage()->clips[size_t(recording)].url);
}

double AppModel::hold(int64_t recording) const {
    if (!footage() || recording < 0 || size_t(recording) >= footage()->clips.size()) return 0;
    return footage()->clips[size_t(recording)].duration;
}

void AppModel::setHold(int64_t recording, double seconds) {
    if (!isScreenshot(recording) || !std::isfinite(seconds)) return;
    Clips clips = footage()->clips;
    const size_t i = size_t(recording);
    const double start = footage()->starts()[i];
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
