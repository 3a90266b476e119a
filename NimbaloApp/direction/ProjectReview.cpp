#include "NimbaloApp/direction/ProjectReview.h"

#include <QImage>

#include <algorithm>
#include <cstring>

#include "NimbaloApp/direction/Summary.h"
#include "NimbaloApp/editing/exports/ExportPresets.h"
#include "NimbaloApp/editing/exports/Exports.h"
#include "NimbaloApp/editing/items/ItemEdits.h"
#include "NimbaloApp/editing/modes/Modes.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/analysis/CloseUps.h"
#include "OstrelKit/analysis/ReviewCaptions.h"
#include "OstrelKit/analysis/ReviewCheck.h"
#include "OstrelKit/analysis/ReviewContrast.h"
#include "OstrelKit/overlay/ReviewRenderers.h"
#include "OstrelKit/timeline/Censor.h"

namespace nimbalo {

namespace {

using ostrel::ClosedRange;
using ostrel::OutputAspect;
using ostrel::TrackLane;

// Pictures of the recording the checks look at: small, all of one check in one read.
constexpr int kReviewPictureSize = 240;
constexpr double kReviewShortestContent = 0.1;
constexpr double kReviewTapRoom = 1;
constexpr double kReviewOpenEnd = 0.01;
constexpr double kStaticEntranceCard = 0.5;

// BGRA rows are Qt's 32-bit ARGB words on a little-endian machine.
QImage reviewImageOf(const ostrel::PreviewPicture& frame) {
    if (!frame || frame->width() <= 0 || frame->height() <= 0) return {};
    QImage image(frame->width(), frame->height(), QImage::Format_ARGB32);
    if (image.isNull()) return {};
    for (int y = 0; y < frame->height(); ++y)
        std::memcpy(image.scanLine(y), frame->row(y), size_t(frame->width()) * 4);
    return image;
}

// Cancelled with the caller's token or with the window's tasks, whichever
// goes first: the window's tear-down ends a wait whoever started it.
struct ReviewWait {
    ostrel::CancelToken token;
    ostrel::CancelToken window;
    uint64_t watch;
    ReviewWait(const ostrel::CancelToken& caller, ostrel::CancelToken windowTasks)
        : token(caller.child()),
          window(std::move(windowTasks)),
          watch(window.onCancel([linked = token] { linked.cancel(); })) {}
    ReviewWait(const ReviewWait&) = delete;
    ReviewWait& operator=(const ReviewWait&) = delete;
    ~ReviewWait() { window.forget(watch); }
};

// Reads the recording's pictures at recording times, one per time (a null
// picture where none could be read).
ostrel::Task<std::vector<QImage>> reviewPictures(ostrel::PreviewReadBack& preview, std::vector<double> times,
                                                 ostrel::CancelToken token, ostrel::CancelToken window) {
    const ReviewWait wait(token, std::move(window));
    const auto pictures = co_await preview.videoFrames(times, kReviewPictureSize, wait.token);
    std::vector<QImage> images(times.size());
    for (size_t i = 0; i < images.size() && i < pictures.size(); ++i) images[i] = reviewImageOf(pictures[i]);
    co_return images;
}

}  // namespace

ProjectReview::ProjectReview(AppModel& model, Modes& modes, Scans& scans, PausesAndBeats& timing, ItemEdits& items,
                             Exports& exports)
    : measures(ostrel::Review::renderers()),
      model_(model),
      modes_(modes),
      scans_(scans),
      timing_(timing),
      items_(items),
      exports_(exports) {}

// ---- the review input

bool ProjectReview::off(TrackLane lane) const { return model_.offLanes().contains(lane) || model_.isOff(lane); }

double ProjectReview::contentLength() const {
    const ostrel::PreviewQuery& p = model_.query();
    return std::max(p.trimEnd() - p.trimStart(), kReviewShortestContent);
}

bool ProjectReview::entrance() const {
    if (model_.motion() != ostrel::MotionPreset::static_) return true;
    return model_.query().cardTiming().intro > kStaticEntranceCard;
}

bool ProjectReview::exit() const {
    const auto cut = model_.edits();
    return cut && cut->exit.has_value();
}

std::vector<double> ProjectReview::deviceTimes() const {
    return ostrel::Review::deviceTimes(contentLength(), entrance(), exit());
}

std::vector<ostrel::DeviceSample> ProjectReview::deviceSamples(std::optional<OutputAspect> shape) const {
    return model_.query().deviceSamples(deviceTimes(), shape.value_or(model_.aspect()));
}

ostrel::ReviewInput ProjectReview::reviewInput(const Shapes& exportShapes) const {
    std::vector<OutputAspect> sampled;
    ostrel::ReviewInput in = bareInput(exportShapes, sampled);
    for (OutputAspect shape : sampled) in.device[shape] = deviceSamples(shape);
    return in;
}

ostrel::ReviewInput ProjectReview::bareInput(const Shapes& exportShapes, std::vector<OutputAspect>& sampled) const {
    const AppModel& m = model_;
    ostrel::PreviewQuery& p = m.query();
    const double start = p.trimStart();
    const double length = contentLength();
    const OutputAspect canvas = m.aspect();
    ostrel::ReviewInput in(canvas, p.cardTiming());

    if (exportShapes) {
        in.otherAspects = *exportShapes;
        in.canvasExported = std::find(exportShapes->begin(), exportShapes->end(), canvas) != exportShapes->end();
    } else if (exports_.exportMode() == ExportMode::batch) {
        const auto& chosen = exports_.batchPresets();
        for (const auto& preset : ExportPresetSpec::all())
            if (chosen.contains(preset.id) && preset.kind != ostrel::OutputKind::png)
                in.otherAspects.push_back(preset.aspect);
    }
    sampled.clear();
    if (in.canvasExported) sampled.push_back(canvas);
    for (OutputAspect shape : in.otherAspects)
        if (std::find(sampled.begin(), sampled.end(), shape) == sampled.end()) sampled.push_back(shape);

    if (!off(TrackLane::titles)) {
        in.titles = m.titles();
        in.callouts = m.callouts();
    }
    const auto kept = m.crop().rect();
    in.screen = ostrel::Rect{kept[0], kept[1], kept[2], kept[3]};
    in.screenAspect = double(kept[2]) * double(p.displayAspect()) / double(kept[3]);
    if (off(TrackLane::captions)) {
        in.captions = ostrel::CaptionTrack{};
        in.captions.enabled = true;
    } else {
        in.captions = m.captions();
    }
    in.trimStart = start;
    for (const auto& shot : m.shots())
        if (!off(shot.isDevice() ? TrackLane::device : TrackLane::camera)) in.shots.push_back(shot);

    for (const auto& track : m.editedTouches().tracks) {
        if (track.points.empty()) continue;
        const double t = double(track.points.front().t) - start;
        if (t > -kReviewTapRoom && t < length + kReviewTapRoom) in.taps.push_back(t);
    }
    for (const auto& track : m.touches().tracks) {
        if (track.points.empty()) continue;
        const double a = track.points.front().t, b = track.points.back().t;
        in.gestures.push_back(ClosedRange{a, std::max(a, b)});
    }
    const auto cut = m.edits();
    const ostrel::EditList list = cut ? *cut : ostrel::EditList::identity(m.sourceDuration());
    in.edits = list;

    for (const auto& activity : scans_.activities()) {
        double a = activity.start, b = activity.end;
        if (cut) {
            const auto ea = cut->editedTime(a), eb = cut->editedTime(b);
            if (!ea || !eb) continue;  // an end cut out: the moment does not show whole
            a = *ea;
            b = *eb;
        }
        in.moments.push_back(ClosedRange{a - start, std::max(a, b) - start});
    }

    const auto& pauses = timing_.pauses();
    if (!p.isStill() && pauses) {
        std::vector<std::pair<double, double>> spans;
        for (const auto& pause : *pauses)
            for (const auto& span : ostrel::editedSpans(list, pause.start, pause.end)) spans.push_back(span);
        const auto starts = list.starts();
        for (size_t i = 0; i < list.segments.size() && i < starts.size(); ++i)
            if (list.segments[i].freeze) spans.push_back({starts[i], starts[i] + list.segments[i].hold});
        std::vector<ClosedRange> stills;
        for (const auto& [from, to] : spans) {
            const double lo = std::max(from - start, 0.0), hi = std::min(to - start, length);
            if (lo < hi) stills.push_back(ClosedRange{lo, hi});
        }
        in.stills = std::move(stills);
    }

    for (const auto& clip : m.audio().clips) {
        const bool voice = clip.lane == ostrel::AudioLane::voice && !off(TrackLane::voice);
        const bool effect = clip.lane == ostrel::AudioLane::effects && !off(TrackLane::effects);
        if (voice || effect) in.sounds.push_back(ClosedRange{clip.start, clip.start + items_.length(clip)});
    }
    for (const auto& fold : m.foldMarkers())
        in.folds.push_back(ClosedRange{fold.at - start, fold.at - start + fold.duration});

    in.entrance = entrance();
    in.exit = exit();
    in.outroOverApp = m.cards().background == ostrel::CardBackground::product && in.timing.outro > 0;
    in.endIsOpen = p.trimEnd() >= p.duration() - kReviewOpenEnd;
    return in;
}

std::vector<ostrel::ReviewIssue> ProjectReview::reviewIssues(const Shapes& exportShapes) const {
    return ostrel::Review::check(reviewInput(exportShapes), measures);
}

ostrel::Workers& ProjectReview::checkWorkers() const { return workers ? *workers : model_.workers(); }

ostrel::Task<std::vector<ostrel::ReviewIssue>> ProjectReview::checkedIssues(Shapes exportShapes,
                                                                            ostrel::CancelToken token) {
    // The project's snapshot holds only finite numbers, so it compares where
    // the review input (device samples may hold NaN) would not.
    for (;;) {
        const AppModel::Snapshot project = model_.snapshot();
        const auto lanes = model_.offLanes();
        const std::optional<Probe> asked = probe ? probe() : std::nullopt;
        std::vector<OutputAspect> shapes;
        ostrel::ReviewInput input = asked ? bareInput(exportShapes, shapes) : reviewInput(exportShapes);
        // With a probe the device outlines are sampled on the worker too.
        auto work = [input, shapes, used = asked.value_or(Probe{}), checks = measures]() mutable {
            for (OutputAspect shape : shapes) input.device[shape] = used.deviceSamples(shape);
            if (used.release) used.release();
            return ostrel::Review::check(input, checks);
        };
        std::vector<ostrel::ReviewIssue> issues = co_await ostrel::onWorker(checkWorkers(), token, work);
        if (model_.snapshot() == project && model_.offLanes() == lanes) co_return issues;
    }
}

// ---- the checks on pictures

ostrel::Task<std::vector<ostrel::Uuid>> ProjectReview::lowContrastTitles(ostrel::CancelToken token) {
    ostrel::PreviewQuery& p = model_.query();
    const double start = p.trimStart();
    // Switched-off titles do not show; locked ones still do.
    const std::vector<ostrel::Title> titles = model_.offLanes().contains(TrackLane::titles)
                                                  ? std::vector<ostrel::Title>{}
                                                  : model_.titles();
    const auto probes = ostrel::Review::contrastProbes(titles, std::max(p.trimEnd() - start, kReviewShortestContent));
    if (probes.empty()) co_return std::vector<ostrel::Uuid>{};
    std::vector<double> times;
    for (const auto& probe : probes) times.push_back(start + probe.t);
    const std::vector<QImage> frames = co_await reviewPictures(model_.readBack(), std::move(times), token, model_.tasks().token());
    if (const std::optional<Probe> asked = probe ? probe() : std::nullopt) {
        auto work = [probes, frames, aspect = model_.aspect(), used = *asked, checks = measures] {
            auto hard = ostrel::Review::lowContrastTitles(probes, frames, aspect, used.screenPoint,
                                                          ostrel::Review::titleMeasure(checks));
            if (used.release) used.release();
            return hard;
        };
        co_return co_await ostrel::onWorker(checkWorkers(), token, work);
    }
    ostrel::PreviewQuery& now = model_.query();
    const auto screenPoint = [&now](double t, float x, float y) { return now.screenPoint(t, x, y); };
    co_return ostrel::Review::lowContrastTitles(probes, frames, model_.aspect(), screenPoint,
                                                ostrel::Review::titleMeasure(measures));
}

ostrel::Task<std::vector<ostrel::ReviewIssue>> ProjectReview::emptyCloseUps(ostrel::CancelToken token) {
    std::vector<ostrel::Review::CloseUpView> views;
    if (const std::optional<Probe> asked = probe ? probe() : std::nullopt) {
        auto look = [used = *asked, aspect = model_.aspect()] {
            auto found = ostrel::Review::closeUpViews(used.deviceSamples(aspect));
            if (used.release) used.release();
            return found;
        };
        views = co_await ostrel::onWorker(checkWorkers(), token, look);
    } else {
        views = ostrel::Review::closeUpViews(deviceSamples());
    }
    if (views.empty()) co_return std::vector<ostrel::ReviewIssue>{};
    // The model as it is after the wait.
    ostrel::PreviewQuery& p = model_.query();
    const double start = p.trimStart();
    std::vector<double> times;
    for (const auto& view : views) times.push_back(start + view.time);
    const std::vector<QImage> frames = co_await reviewPictures(model_.readBack(), std::move(times), token, model_.tasks().token());

    const ostrel::TouchSet touches = model_.editedTouches();
    std::vector<double> taps;
    for (const auto& track : touches.tracks)
        if (!track.points.empty()) taps.push_back(double(track.points.front().t) - start);
    ostrel::Review::PointerAt pointer;
    if (touches.pointer) {
        pointer = [path = *touches.pointer, start](double t) -> std::optional<ostrel::Point> {
            const auto at = path.position(start + t);
            if (!at) return std::nullopt;
            return ostrel::Point{double(at->x), double(at->y)};
        };
    }
    auto work = [views, frames, taps, shots = model_.shots(), aspect = model_.aspect(), pointer] {
        return ostrel::Review::emptyCloseUps(views, frames, taps, shots, aspect, pointer);
    };
    co_return co_await ostrel::onWorker(checkWorkers(), token, work);
}

ostrel::Task<std::vector<ostrel::ReviewIssue>> ProjectReview::fullReview(Shapes exportShapes,
                                                                         ostrel::CancelToken token) {
    const std::vector<ostrel::Uuid> hard = co_await lowContrastTitles(token);
    const auto closeUps = co_await emptyCloseUps(token);
    // The model as it is after the waits.
    std::vector<ostrel::ReviewIssue> issues = co_await checkedIssues(exportShapes, token);
    for (const auto& title : model_.titles())
        if (std::find(hard.begin(), hard.end(), title.id) != hard.end())
            issues.push_back(ostrel::Review::lowContrastIssue(title, model_.aspect()));
    issues.insert(issues.end(), closeUps.begin(), closeUps.end());
    Summary::sortIssues(issues);
    co_return issues;
}

ostrel::Task<std::vector<ostrel::ReviewIssue>> ProjectReview::fullReview(Shapes exportShapes) {
    co_return co_await fullReview(std::move(exportShapes), model_.tasks().token());
}

// ---- reframing grazing zooms

namespace {

constexpr double kZoomWindowRoom = 0.3;
constexpr float kReframings[] = {0.85f, 0.72f, 1.25f, 1.55f, 1.9f};

bool isReframableZoom(const ostrel::CameraShot& shot) {
    return shot.kind == ostrel::CameraMoveKind::zoomToArea && !shot.isDevice() && shot.rect.size() == 4;
}

// One axis of a reframed area: centred where it was, held inside the frame.
float reframedOrigin(float centre, float size) {
    float origin = centre - size / 2;
    if (!(origin > 0)) origin = 0;
    if (origin > 1 - size) origin = 1 - size;
    return origin;
}

bool grazesDuring(const std::vector<ostrel::DeviceSample>& samples, double from, double to) {
    std::vector<ostrel::DeviceSample> during;
    for (const auto& sample : samples)
        if (sample.time >= from && sample.time <= to) during.push_back(sample);
    return !ostrel::Review::deviceAtEdge(during, {}).empty();
}

}  // namespace

ProjectReview::Reframed ProjectReview::reframedZooms(std::vector<ostrel::CameraShot> shots, const ShotSampler& sample) {
    std::vector<ostrel::Uuid> zooms;
    for (const auto& shot : shots)
        if (isReframableZoom(shot)) zooms.push_back(shot.id);
    int64_t count = 0;
    for (const auto& id : zooms) {
        const auto it = std::find_if(shots.begin(), shots.end(), [&id](const auto& s) { return s.id == id; });
        if (it == shots.end() || !isReframableZoom(*it)) continue;
        const double from = it->start - kZoomWindowRoom, to = it->start + it->duration + kZoomWindowRoom;
        if (!grazesDuring(sample(shots), from, to)) continue;
        const std::vector<float> before = it->rect;
        const float cx = before[0] + before[2] / 2, cy = before[1] + before[3] / 2;
        bool cleared = false;
        for (float factor : kReframings) {
            const float w = std::min(before[2] * factor, 1.0f), h = std::min(before[3] * factor, 1.0f);
            it->rect = {reframedOrigin(cx, w), reframedOrigin(cy, h), w, h};
            if (!grazesDuring(sample(shots), from, to)) {
                cleared = true;
                break;
            }
        }
        if (cleared) {
            ++count;
            continue;
        }
        it->rect = before;
    }
    return {std::move(shots), count};
}

int64_t ProjectReview::reframeGrazingZooms() {
    AppModel& m = model_;
    // A locked camera lane keeps its framings.
    if (!laneOpen(m, TrackLane::camera).ok()) return 0;
    // Each trial framing is shown to the preview and the device read back from it.
    const ShotSampler shown = [this, &m](const std::vector<ostrel::CameraShot>& shots) {
        std::vector<ostrel::CameraShot> visible;
        for (const auto& shot : shots)
            if (!off(shot.isDevice() ? TrackLane::device : TrackLane::camera)) visible.push_back(shot);
        m.push().setCameraShots(visible);
        return deviceSamples();
    };
    Reframed found = reframedZooms(m.shots(), shown);
    if (found.count > 0) m.setShots(std::move(found.shots));
    m.push().setCameraShots(m.liveShots());
    return found.count;
}

// ---- actions

bool ProjectReview::canPolish() const { return modes_.canPolish(); }

void ProjectReview::show(const ostrel::ReviewIssue& issue) { modes_.show(issue); }

void ProjectReview::polishWholeVideo() {
    if (!modes_.hasRecording() || model_.polishing()) return;
    if (scans_.detectingTaps()) {
        model_.notify("Still looking for taps. Refine the video once that's done.");
        return;
    }
    model_.setPolishing(true);
    model_.tasks().keep(polishTask(model_.tasks().token()));
}

ostrel::Task<> ProjectReview::runPolish(ostrel::CancelToken token) {
    // Until a polish is given, a run that changes nothing.
    if (polishRun) co_await polishRun(token);
}

ostrel::Task<> ProjectReview::polishTask(ostrel::CancelToken token) {
    try {
        co_await runPolish(token);
    } catch (const ostrel::Cancelled&) {
        // Torn down: the window is going and is not touched again.
        if (model_.tasks().isCancelled()) co_return;
    } catch (...) {
        // A run that failed still ends: polish may be asked for again.
    }
    model_.setPolishing(false);
}

ostrel::Task<bool> ProjectReview::polishNow(ostrel::CancelToken token) {
    if (!canPolish()) co_return false;
    model_.setPolishing(true);
    try {
        co_await runPolish(token);
    } catch (const ostrel::Cancelled&) {
        // The caller gave up: a later polish may start, unless the window is going.
        if (!model_.tasks().isCancelled()) model_.setPolishing(false);
        throw;
    } catch (...) {
        model_.setPolishing(false);
        throw;
    }
    model_.setPolishing(false);
    co_return true;
}

ostrel::Task<bool> ProjectReview::polishNow() { co_return co_await polishNow(model_.tasks().token()); }

}  // namespace nimbalo
