#include "OstrelKit/analysis/RecordingAnalysis.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>

#include "OstrelKit/analysis/TouchDetection.h"
#include "OstrelKit/media/ScaledFrames.h"

namespace ostrel::RecordingAnalysis {

namespace {

constexpr double kStillPicture = 6;
constexpr double kShortestStill = 0.8;
constexpr double kMergeChanges = 0.6;
constexpr double kEndZone = 0.3;
constexpr double kShortestScreen = 0.05;
constexpr double kLatestScreenFrame = 0.7;
constexpr double kAfterScroll = 0.2;
constexpr int kLargestFrame = 1100;
constexpr double kDragReach = 0.03;
constexpr double kOpensWithin = 1.5;
constexpr double kSpotNearTap = 1;
constexpr double kScrollNearTap = 0.5;
constexpr size_t kMostMoments = 6;
const std::string kNewScreen = "a new screen";

double firstTime(const TouchTrack& t) { return t.points.empty() ? 0.0 : double(t.points.front().t); }

std::string quoted(const std::string& s) { return "\u201C" + s + "\u201D"; }
std::string screenName(const std::string& s) { return s == kNewScreen ? s : quoted(s); }

RecordingMap::Tap tapOf(const TouchTrack& track, const std::vector<RecordingMap::Screen>& screens,
                        const VideoFrame* picture, const Reading& reading) {
    RecordingMap::Tap tap;
    tap.x = tap.y = 0.5f;
    if (!track.points.empty()) {
        const TouchPoint& first = track.points.front();
        tap.x = first.x, tap.y = first.y;
        tap.start = first.t, tap.end = track.points.back().t;
        tap.isDrag = std::any_of(track.points.begin(), track.points.end(), [&](const TouchPoint& p) {
            return std::hypot(double(p.x - first.x), double(p.y - first.y)) > kDragReach;
        });
    }
    if (!tap.isDrag && picture && reading.locate) {
        if (auto control = reading.locate(*picture, tap.x, tap.y)) {
            tap.area = control->area;
            tap.control = std::move(control->words);
        }
    }
    const RecordingMap::Screen* next = nullptr;
    const RecordingMap::Screen* current = nullptr;
    for (const auto& s : screens) {
        if (!next && s.start > tap.start && s.start <= tap.end + kOpensWithin) next = &s;
        if (s.start <= tap.start) current = &s;
    }
    if (next) {
        if (!next->title || (current && current->title && *current->title == *next->title))
            tap.opens = kNewScreen;
        else
            tap.opens = next->title;
    }
    return tap;
}

}  // namespace

std::vector<double> screenChanges(const std::vector<Activity>& activities, double duration) {
    std::vector<Activity> screens;
    for (const Activity& a : activities)
        if (a.kind == Activity::Kind::screen) screens.push_back(a);
    std::stable_sort(screens.begin(), screens.end(),
                     [](const Activity& a, const Activity& b) { return a.start < b.start; });
    std::vector<double> kept;
    for (const Activity& a : screens) {
        if (!kept.empty() && a.start < kept.back() + kMergeChanges)
            kept.back() = a.start;
        else
            kept.push_back(a.start);
    }
    std::erase_if(kept, [&](double t) { return !(t > kEndZone && t < duration - kEndZone); });
    return kept;
}

RecordingMap assemble(const Found& found, const Reading& reading) {
    RecordingMap out;
    out.duration = found.duration;

    std::vector<double> bounds{0};
    for (double t : screenChanges(found.activities, found.duration)) bounds.push_back(t);
    bounds.push_back(found.duration);
    std::vector<std::pair<double, double>> screenSpans;
    for (size_t i = 0; i + 1 < bounds.size(); ++i)
        if (bounds[i + 1] - bounds[i] > kShortestScreen) screenSpans.push_back({bounds[i], bounds[i + 1]});
    if (screenSpans.empty()) screenSpans.push_back({0, found.duration});

    std::vector<std::pair<double, double>> scrollSpans;
    for (const Activity& a : found.activities)
        if (a.kind == Activity::Kind::scroll) scrollSpans.push_back({a.start, a.end});

    std::vector<TouchTrack> tracks = found.tracks;
    std::stable_sort(tracks.begin(), tracks.end(),
                     [](const TouchTrack& a, const TouchTrack& b) { return firstTime(a) < firstTime(b); });

    std::vector<double> times;
    for (const auto& [start, end] : screenSpans) times.push_back(std::min((start + end) / 2, start + kLatestScreenFrame));
    for (const TouchTrack& t : tracks)
        times.push_back(t.points.empty() ? 0.0 : std::max(0.0, firstTime(t) - kShortestScreen));
    for (const auto& s : scrollSpans) times.push_back(std::min(found.duration, s.second + kAfterScroll));
    std::vector<std::shared_ptr<const VideoFrame>> pictures =
        reading.frames ? reading.frames(times) : std::vector<std::shared_ptr<const VideoFrame>>{};
    pictures.resize(times.size());

    for (size_t i = 0; i < screenSpans.size(); ++i) {
        RecordingMap::Screen s{screenSpans[i].first, screenSpans[i].second, std::nullopt, {}};
        if (pictures[i]) {
            Heading h = reading.heading(*pictures[i]);
            s.title = std::move(h.title);
            s.words = std::move(h.words);
        }
        out.screens.push_back(std::move(s));
    }
    const size_t scrollFrames = screenSpans.size() + tracks.size();
    for (size_t i = 0; i < scrollSpans.size(); ++i) {
        RecordingMap::Span s{scrollSpans[i].first, scrollSpans[i].second, std::nullopt};
        if (pictures[scrollFrames + i]) s.reaches = reading.prominent(*pictures[scrollFrames + i]);
        out.scrolls.push_back(std::move(s));
    }
    for (size_t i = 0; i < tracks.size(); ++i)
        out.taps.push_back(tapOf(tracks[i], out.screens, pictures[screenSpans.size() + i].get(), reading));

    std::vector<RecordingMap::Moment> moments;
    for (const auto& tap : out.taps) {
        RecordingMap::Moment m{tap.start, {}, 0, tap.area};
        if (tap.isDrag) {
            m.why = "A swipe";
            if (tap.opens) m.why += ", bringing up " + screenName(*tap.opens);
        } else {
            m.why = "A tap on " + (tap.control ? quoted(*tap.control) : std::string("the screen"));
            if (tap.opens) m.why += ", opening " + screenName(*tap.opens);
        }
        m.score = (tap.opens ? 4 : 2) - (tap.isDrag ? 1 : 0) + (tap.control ? 1 : 0);
        moments.push_back(std::move(m));
    }
    for (size_t i = 1; i < out.screens.size(); ++i) {
        const auto& s = out.screens[i];
        const bool opened = std::any_of(out.taps.begin(), out.taps.end(), [&](const RecordingMap::Tap& t) {
            return t.start < s.start && s.start <= t.end + kOpensWithin;
        });
        if (opened) continue;
        moments.push_back({s.start, s.title ? quoted(*s.title) + " comes up" : "A new screen comes up", 2, std::nullopt});
    }
    const auto tapNear = [&](double t, double within) {
        return std::any_of(out.taps.begin(), out.taps.end(),
                           [&](const RecordingMap::Tap& tap) { return std::abs(tap.start - t) < within; });
    };
    for (const Activity& a : found.activities) {
        if (a.kind != Activity::Kind::spot || tapNear(a.start, kSpotNearTap)) continue;
        moments.push_back({a.start, "Part of the screen changes", 1, Rect{a.rect[0], a.rect[1], a.rect[2], a.rect[3]}});
    }
    for (const auto& s : out.scrolls) {
        if (tapNear(s.start, kScrollNearTap)) continue;
        moments.push_back({s.start, s.reaches ? "A scroll to " + quoted(*s.reaches) : "A scroll", 1, std::nullopt});
    }
    std::stable_sort(moments.begin(), moments.end(), [](const auto& a, const auto& b) {
        if (a.score != b.score) return a.score > b.score;
        return a.time < b.time;
    });
    if (moments.size() > kMostMoments) moments.resize(kMostMoments);
    out.moments = std::move(moments);

    for (const Pause& p : found.still) out.still.push_back({p.start, p.end, std::nullopt});
    return out;
}

std::vector<std::shared_ptr<const VideoFrame>> frames(const MediaInput& input, const std::vector<double>& times) {
    if (input.isStill()) return std::vector<std::shared_ptr<const VideoFrame>>(times.size(), input.picture);
    std::vector<std::shared_ptr<const VideoFrame>> out(times.size());
    if (!input.asset) return out;
    UprightFrames grabber(*input.asset, kLargestFrame);
    std::map<long long, std::shared_ptr<const VideoFrame>> byMillisecond;
    for (size_t i = 0; i < times.size(); ++i) {
        const double t = std::clamp(times[i], 0.0, std::max(0.0, input.duration - kShortestScreen));
        const long long key = std::llround(t * 1000);
        if (!byMillisecond.contains(key)) {
            auto frame = grabber.at(t);
            if (frame) byMillisecond[key] = *frame;
        }
        if (auto found = byMillisecond.find(key); found != byMillisecond.end()) out[i] = found->second;
    }
    return out;
}

Result<RecordingMap, ExportError> map(const Footage& footage, const std::optional<TouchSet>& touches,
                                      const std::atomic<bool>* cancel) {
    auto input = MediaInput::load(footage, kStillPicture);
    if (!input) return fail(input.error());
    Found found;
    found.duration = input->duration;

    // Activity and stillness read the recording at once; touches meanwhile
    // on this thread. Both workers are joined before anything returns or
    // throws. They stop at their next frame once the caller cancels (mirrored
    // into their own flag at every frame) or the touch detection has failed.
    std::atomic<bool> stopWorkers{cancel && *cancel};
    const auto mirror = [&](double) {
        if (cancel && *cancel) stopWorkers = true;
    };
    std::optional<Result<std::vector<Activity>, ExportError>> activities;
    std::optional<Result<std::vector<Pause>, ExportError>> still;
    std::jthread activityWorker([&] { activities = ActivityDetection::find(footage, mirror, &stopWorkers); });
    std::jthread stillWorker;
    std::optional<ExportError> touchError;
    try {
        stillWorker = std::jthread([&] { still = IdleDetection::find(footage, kShortestStill, {}, mirror, &stopWorkers); });
        if (touches) {
            found.tracks = touches->tracks;
        } else {
            auto detected = TouchDetection::detect(footage, {}, cancel);
            if (detected)
                found.tracks = std::move(detected->tracks);
            else
                touchError = detected.error();
        }
    } catch (...) {
        stopWorkers = true;  // the workers end at their next frame and are joined on the way out
        throw;
    }
    if (touchError) stopWorkers = true;
    activityWorker.join();
    stillWorker.join();
    if (touchError) return fail(*touchError);
    if (!*activities) return fail(activities->error());
    if (!*still) return fail(still->error());
    if (cancel && *cancel) return fail(ExportError::cancelled());
    found.activities = std::move(**activities);
    found.still = std::move(**still);

    Reading reading;
    reading.frames = [&](const std::vector<double>& times) { return frames(*input, times); };
    return assemble(found, reading);
}

}  // namespace ostrel::RecordingAnalysis
