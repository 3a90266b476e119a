// What the director learns from the recording's pictures before it directs:
// the sections of scrolled screens, each tap's control, blank taps and what
// changed after each tap; and when a zoom should start for the pointer.
#include <algorithm>
#include <cmath>
#include <limits>
#include <QImage>

#include "NimbaloApp/direction/Director.h"
#include "NimbaloApp/direction/Sections.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/analysis/CloseUps.h"

namespace nimbalo {

namespace {

using FindingPictures = std::vector<ostrel::PreviewPicture>;

// A decoded picture (BGRA rows) as an image the detail measures read.
QImage findingImage(const ostrel::VideoFrame& frame) {
    const int w = frame.width(), h = frame.height();
    if (w <= 0 || h <= 0) return {};
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) std::copy_n(frame.row(y), size_t(w) * 4, image.scanLine(y));
    return image;
}

ostrel::Task<FindingPictures> findingFrames(ostrel::PreviewReadBack& preview, std::vector<double> times, int maxSize,
                                     ostrel::CancelToken token) {
    co_return co_await preview.videoFrames(std::move(times), maxSize, std::move(token));
}

struct DirectorFoundTap {
    double frameTime = 0;
    ostrel::Point point;
    double begin = 0;
};

}  // namespace

ostrel::Task<> CameraDirector::Port::findTapTargets(ostrel::CancelToken token) {
    AppModel& model = owner_.model_;
    return ostrel::keptBy(model.tasks(), owner_.findTapTargets(model.tasks().token()), std::move(token));
}

ostrel::Task<> CameraDirector::findSections(ostrel::CancelToken token) {
    const auto footage = model_.footage();
    if (!footage) {
        sections_.clear();
        sectionsLookedAt_.reset();
        co_return;
    }
    ostrel::PreviewQuery& preview = model_.query();
    const ostrel::Size video = preview.videoSize();
    if (!(video.width > video.height)) {
        sections_.clear();
        sectionsLookedAt_.reset();
        co_return;
    }
    std::vector<ScreenActivity> scrolls;
    for (const auto& a : scans_.activities())
        if (a.kind == ScreenActivity::Kind::scroll) scrolls.push_back(a);
    std::set<double> starts, known;
    for (const auto& s : scrolls) starts.insert(s.start);
    for (const auto& s : sections_) known.insert(s.sourceTime);
    // Scrolls that never settled leave no section: what was looked at counts too.
    if (starts == known || sectionsLookedAt_ == starts) co_return;

    const ostrel::EditList edits = model_.edits().value_or(ostrel::EditList::identity(model_.sourceDuration()));
    std::vector<ScreenSection> found;
    for (const auto& scroll : scrolls) {
        const auto candidates = Sections::candidates(scroll, edits);
        if (!candidates) continue;
        const FindingPictures frames = co_await findingFrames(model_.readBack(), candidates->times, 480, token);
        if (!model_.sameFootage(*footage)) co_return;
        std::vector<std::optional<ostrel::Review::DetailMap>> maps;
        for (const auto& frame : frames)
            maps.push_back(frame ? ostrel::Review::DetailMap::make(findingImage(*frame)) : std::nullopt);
        const auto settled = Sections::settled(candidates->sources, maps);
        if (!settled) continue;
        found.push_back({scroll.start, *settled, *maps.front()});
    }
    sections_ = std::move(found);
    sectionsLookedAt_ = std::move(starts);
}

ostrel::Task<> CameraDirector::findTapTargets(ostrel::CancelToken token) {
    co_await findSections(token);
    const auto footage = model_.footage();
    if (!footage) co_return;
    const ostrel::EditList edits = model_.edits().value_or(ostrel::EditList::identity(model_.sourceDuration()));
    std::vector<DirectorFoundTap> taps;
    for (const auto& track : model_.touches().tracks) {
        if (track.points.empty()) continue;
        const double begin = ostrel::beginTime(track);
        const auto frameTime = edits.editedTime(std::max(begin - 0.05, 0.0));
        if (!frameTime) continue;
        taps.push_back({*frameTime, {track.points.front().x, track.points.front().y}, begin});
    }
    if (taps.empty()) {
        setFound({}, {}, {});
        if (targetsFound) targetsFound(tapTargets_);
        co_return;
    }
    ostrel::PreviewQuery& preview = model_.query();
    std::vector<double> frameTimes;
    for (const auto& tap : taps) frameTimes.push_back(tap.frameTime);
    const FindingPictures frames = co_await findingFrames(model_.readBack(), frameTimes, 1100, token);
    if (!model_.sameFootage(*footage)) co_return;

    // Controls and blank areas are read off the interface thread, on copies.
    const bool landscape = preview.videoSize().height < preview.videoSize().width;
    auto findTargets = [taps, frames, controls = knownControls, reader = ports.targets] {
        std::vector<ostrel::TapTarget> out;
        if (!reader) return out;
        for (size_t i = 0; i < taps.size(); ++i) {
            const DirectorFoundTap& tap = taps[i];
            if (const auto control = reader->known(tap.point, controls)) {
                out.push_back({tap.begin, tap.point, control->rect, reader->calloutName(control->label)});
            } else if (i < frames.size() && frames[i]) {
                if (const auto located = reader->locate(*frames[i], tap.point))
                    out.push_back({tap.begin, tap.point, located->rect, located->text});
            }
        }
        return out;
    };
    auto findBlanks = [taps, frames, landscape] {
        std::vector<double> out;
        const double bw = landscape ? 0.4 : 0.8, bh = landscape ? 0.35 : 0.3;
        for (size_t i = 0; i < taps.size() && i < frames.size(); ++i) {
            if (!frames[i]) continue;
            const ostrel::Point p = taps[i].point;
            const ostrel::Rect box{std::min(std::max(p.x - bw / 2, 0.0), 1 - bw),
                                   std::min(std::max(p.y - bh / 2, 0.0), 1 - bh), bw, bh};
            if (ostrel::Review::detail(findingImage(*frames[i]), box) < 0.25) out.push_back(taps[i].begin);
        }
        return out;
    };
    auto targets = co_await ostrel::onWorker(model_.workers(), token, findTargets);
    auto blanks = co_await ostrel::onWorker(model_.workers(), token, findBlanks);
    if (!model_.sameFootage(*footage)) co_return;

    std::vector<TapOutcome> outcomes;
    std::vector<double> begins;
    for (const auto& tap : taps) begins.push_back(tap.begin);
    std::sort(begins.begin(), begins.end());
    for (const auto& tap : taps) {
        // Without a reader of changes no picture is worth fetching.
        if (!ports.outcomes) break;
        const auto next = std::upper_bound(begins.begin(), begins.end(), tap.begin + 0.05);
        const double limit = next == begins.end() ? std::numeric_limits<double>::infinity() : *next - 0.1;
        std::vector<double> times{tap.frameTime};
        for (double after : {0.6, 1.5, 3.0}) {
            if (!(tap.begin + after < limit)) continue;
            if (const auto t = edits.editedTime(tap.begin + after)) times.push_back(*t);
        }
        if (times.size() < 2) continue;
        const FindingPictures shown = co_await findingFrames(model_.readBack(), times, 240, token);
        if (!model_.sameFootage(*footage)) co_return;
        if (shown.empty() || !shown.front()) continue;
        std::vector<ScreenPicture> later;
        for (size_t k = 1; k < shown.size(); ++k)
            if (shown[k]) later.push_back(shown[k]);
        if (const auto change = ports.outcomes->changed(*shown.front(), later))
            outcomes.push_back({tap.begin, change->rect, change->share});
    }
    setFound(std::move(targets), std::move(outcomes), std::move(blanks));
    if (targetsFound) targetsFound(tapTargets_);
}

std::optional<double> CameraDirector::pointerReadyStart(const ostrel::CameraShot& shot) const {
    if (shot.kind != ostrel::CameraMoveKind::zoomToArea || shot.rect.size() != 4) return std::nullopt;
    const ostrel::Rect r{shot.rect[0], shot.rect[1], shot.rect[2], shot.rect[3]};
    const auto inside = [&](double x, double y) {
        return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
    };
    const double trimStart = model_.query().trimStart();
    const ostrel::EditList working = model_.workingEdits();
    const ostrel::TouchSet touches = model_.editedTouches();
    std::vector<ostrel::TouchTrack> tracks = touches.tracks;
    std::stable_sort(tracks.begin(), tracks.end(), [](const ostrel::TouchTrack& a, const ostrel::TouchTrack& b) {
        return ostrel::beginTime(a) < ostrel::beginTime(b);
    });
    for (const auto& track : tracks) {
        if (track.points.empty()) continue;
        const double begin = ostrel::beginTime(track);
        const double at = begin - trimStart;
        if (at < shot.start || at > shot.start + shot.duration) continue;
        if (!inside(track.points.front().x, track.points.front().y)) continue;
        const double source = working.sourceTime(begin);
        const bool blank = std::any_of(blankTaps_.begin(), blankTaps_.end(),
                                       [&](double b) { return std::fabs(b - source) <= 0.25; });
        if (!blank) continue;
        double b = at - 0.6;
        if (touches.pointer) {
            const auto& path = touches.pointer->path.points;
            for (auto it = path.rbegin(); it != path.rend(); ++it) {
                const double sampleAt = it->t - trimStart;
                if (sampleAt < at && !inside(it->x, it->y)) {
                    b = std::min(b, sampleAt - 0.3);
                    break;
                }
            }
        }
        const double e = std::max(b, 0.0);
        return e > shot.start + 0.05 ? std::optional<double>(e) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace nimbalo
