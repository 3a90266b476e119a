#include "trevanta_mcp/project/ReviewAnswer.h"

#include <algorithm>
#include <set>

#include "OstrelKit/analysis/CloseUps.h"
#include "OstrelKit/analysis/ReviewCheck.h"
#include "OstrelKit/analysis/ReviewContrast.h"
#include "OstrelKit/media/MovieFacts.h"
#include "OstrelKit/overlay/ReviewRenderers.h"
#include "OstrelKit/records/RawEnum.h"
#include "OstrelKit/timeline/Censor.h"

namespace mcp {

namespace {

constexpr double kShortestSound = 0.05;
constexpr double kShortestContent = 0.1;
constexpr double kTapRoom = 1;
constexpr double kOpenEnd = 0.01;
constexpr double kStaticEntrance = 0.5;
constexpr double kMinPause = 0.8;
constexpr int kReviewFrameSide = 240;

const char* const kReviewNote =
    "Times are seconds of the video from its in point (intro card not counted); render_frame shows any of them. "
    "Polish Whole Video in Trevanta (Insert menu) fixes stretches where nothing happens, a short ending, brief "
    "zooms, cuts mid-gesture, the device at the edge or turned away, too many typefaces, titles hard to read (a "
    "backing), and title and caption size, timing and placement; it never rewords anything. On a project open in "
    "Trevanta, polish_project runs it.";

}  // namespace

std::vector<ostrel::OutputAspect> otherShapes(const Value& exportShapes) {
    std::vector<ostrel::OutputAspect> shapes;
    if (!exportShapes.is_array()) return shapes;
    for (const auto& entry : exportShapes)
        if (entry.is_string())
            if (auto shape = ostrel::fromRawValue<ostrel::OutputAspect>(entry.get<std::string>())) shapes.push_back(*shape);
    return shapes;
}

std::vector<ostrel::ClosedRange> soundSpans(const ostrel::ProjectFile& file, double content,
                                            const FileDuration& duration) {
    const double c = content;
    std::vector<ostrel::ClosedRange> spans;
    for (const auto& clip : file.liveAudio().clips) {
        if (clip.lane == ostrel::AudioLane::music) continue;
        const double looping = clip.start > 0 ? std::max(c - clip.start, kShortestSound) : std::max(c, kShortestSound);
        double length = looping;
        if (clip.duration) {
            length = std::max(std::min(c - clip.start, *clip.duration), kShortestSound);
        } else if (!clip.loop) {
            if (auto whole = duration(clip.url))
                length = std::max(std::min(c - clip.start, (*whole - clip.sourceIn) / clip.rate()), kShortestSound);
        }
        spans.push_back({clip.start, clip.start + length});
    }
    return spans;
}

namespace {

double contentOf(const ostrel::ProjectFile& f) { return std::max(f.trimEnd - f.trimStart, kShortestContent); }

ostrel::CardTiming reviewTiming(const ostrel::ProjectFile& f) {
    const double intro = f.cards.shows(ostrel::CardKind::intro) ? std::max(f.cards.duration, 0.0) : 0;
    const double outro = f.cards.shows(ostrel::CardKind::outro) ? std::max(f.cards.outroDuration, 0.0) : 0;
    return ostrel::CardTiming(contentOf(f), intro, outro);
}

// Pauses seen through the edit list, then its frozen pieces, as spans of the video.
std::vector<ostrel::ClosedRange> stillSpans(const ostrel::ProjectFile& f, const std::vector<ostrel::Pause>& pauses,
                                            double c) {
    std::vector<std::pair<double, double>> spans;
    for (const auto& pause : pauses) {
        if (!f.edits) {
            spans.push_back({pause.start, pause.end});
            continue;
        }
        for (const auto& span : ostrel::editedSpans(*f.edits, pause.start, pause.end)) spans.push_back(span);
    }
    if (f.edits) {
        const auto starts = f.edits->starts();
        for (size_t i = 0; i < f.edits->segments.size() && i < starts.size(); ++i)
            if (f.edits->segments[i].freeze) spans.push_back({starts[i], starts[i] + f.edits->segments[i].hold});
    }
    std::vector<ostrel::ClosedRange> out;
    for (const auto& [a, b] : spans) {
        const double lo = std::max(a - f.trimStart, 0.0), hi = std::min(b - f.trimStart, c);
        if (lo < hi) out.push_back({lo, hi});
    }
    return out;
}

std::vector<ostrel::OutputAspect> sampledShapes(ostrel::OutputAspect own, const std::vector<ostrel::OutputAspect>& others) {
    std::vector<ostrel::OutputAspect> shapes{own};
    for (auto shape : others)
        if (std::find(shapes.begin(), shapes.end(), shape) == shapes.end()) shapes.push_back(shape);
    return shapes;
}

// Recording frames at video times; a frame that didn't come is a null picture.
std::vector<QImage> framesAt(const ReviewSource& source, const std::vector<double>& videoTimes, double trimStart) {
    std::vector<double> times;
    for (double t : videoTimes) times.push_back(t + trimStart);
    const auto read = source.frames(times);
    std::vector<QImage> frames(times.size());
    for (size_t i = 0; i < frames.size() && i < read.size(); ++i)
        if (read[i]) frames[i] = *read[i];
    return frames;
}

}  // namespace

ReviewSource reviewSource(std::shared_ptr<ostrel::FrameStills> stills, const ostrel::Footage& footage,
                          ostrel::OutputAspect aspect) {
    ReviewSource source;
    source.displayAspect = stills->displayAspect();
    source.length = stills->length();
    source.isStill = stills->isStill();
    source.samples = [stills](const std::vector<double>& times, ostrel::OutputAspect aspect) {
        auto samples = stills->deviceSamples(times, aspect);
        if (!samples) throw ToolError(samples.error().description());
        return std::move(*samples);
    };
    source.frames = [stills](const std::vector<double>& times) { return stills->recordingFrames(times, kReviewFrameSide); };
    source.screenPoint = [stills, aspect](double t, float x, float y) -> std::optional<ostrel::Point> {
        auto point = stills->screenPoint(t, x, y, aspect);
        return point ? *point : std::nullopt;
    };
    source.pauses = [footage](const std::vector<double>& breaks) {
        auto pauses = ostrel::IdleDetection::find(footage, kMinPause, breaks);
        if (!pauses) throw ToolError(pauses.error().description());
        return std::move(*pauses);
    };
    source.duration = [](const std::filesystem::path& file) -> std::optional<double> {
        auto facts = ostrel::MovieFacts::load(file);
        if (!facts) return std::nullopt;
        return facts->duration;
    };
    return source;
}

ostrel::ReviewInput reviewInput(const ostrel::ProjectFile& f, const std::vector<ostrel::OutputAspect>& others,
                                const ReviewSource& source) {
    const double c = contentOf(f);
    ostrel::ReviewInput in(f.aspect, reviewTiming(f));
    in.otherAspects = others;
    in.titles = f.liveTitles();
    in.callouts = f.liveCallouts();
    const auto kept = f.crop.rect();
    in.screen = ostrel::Rect{kept[0], kept[1], kept[2], kept[3]};
    in.screenAspect = double(kept[2]) * source.displayAspect / double(kept[3]);
    if (f.off().contains(ostrel::TrackLane::captions) || !f.captions) {
        in.captions = ostrel::CaptionTrack{};
        in.captions.enabled = true;
    } else {
        in.captions = *f.captions;
    }
    in.trimStart = f.trimStart;
    in.shots = f.liveShots();
    const ostrel::TouchSet edited = f.edits ? f.edits->remap(f.touches) : f.touches;
    for (const auto& track : edited.tracks) {
        const double t = ostrel::beginTime(track) - f.trimStart;
        if (t > -kTapRoom && t < c + kTapRoom) in.taps.push_back(t);
    }
    std::vector<double> breaks;
    for (const auto& track : f.touches.tracks) {
        const double a = ostrel::beginTime(track);
        in.gestures.push_back({a, std::max(a, ostrel::endTime(track))});
        breaks.push_back(a);
    }
    in.edits = f.edits;
    if (!source.isStill) in.stills = stillSpans(f, source.pauses(breaks), c);
    in.sounds = soundSpans(f, c, source.duration);
    for (const auto& fold : f.liveFolds()) in.folds.push_back({fold.at - f.trimStart, fold.at - f.trimStart + fold.duration});
    in.entrance = f.motion != ostrel::MotionPreset::static_ || in.timing.intro > kStaticEntrance;
    in.exit = f.edits && f.edits->exit.has_value();
    in.outroOverApp = in.timing.outro > 0 && f.cards.background == ostrel::CardBackground::product;
    in.endIsOpen = f.trimEnd >= source.length - kOpenEnd;
    const auto times = ostrel::Review::deviceTimes(c, in.entrance, in.exit);
    for (auto shape : sampledShapes(f.aspect, others)) in.device[shape] = source.samples(times, shape);
    return in;
}

std::vector<ostrel::ReviewIssue> reviewIssues(const ostrel::ProjectFile& f,
                                              const std::vector<ostrel::OutputAspect>& others,
                                              const ReviewSource& source, const ostrel::Review::Measures& measures) {
    const ostrel::ReviewInput in = reviewInput(f, others, source);
    const double c = in.content();

    std::set<ostrel::Uuid> hard;
    const auto probes = ostrel::Review::contrastProbes(in.titles, c);
    if (!probes.empty()) {
        std::vector<double> times;
        for (const auto& probe : probes) times.push_back(probe.t);
        const auto frames = framesAt(source, times, f.trimStart);
        const ostrel::Review::ScreenPoint screenPoint = [&source](double t, float x, float y) -> std::optional<ostrel::Point> {
            if (!source.screenPoint) return std::nullopt;
            try {
                return source.screenPoint(t, x, y);
            } catch (const std::exception&) {
                return std::nullopt;  // a point the renderer can't place counts as not shown
            }
        };
        for (const auto& id : ostrel::Review::lowContrastTitles(probes, frames, f.aspect, screenPoint,
                                                                ostrel::Review::titleMeasure(measures)))
            hard.insert(id);
    }

    std::vector<ostrel::ReviewIssue> closeUps;
    const auto own = in.device.find(f.aspect);
    const auto views = own == in.device.end() ? std::vector<ostrel::Review::CloseUpView>{}
                                              : ostrel::Review::closeUpViews(own->second);
    if (!views.empty()) {
        std::vector<double> times;
        for (const auto& view : views) times.push_back(view.time);
        const auto frames = framesAt(source, times, f.trimStart);
        ostrel::Review::PointerAt pointer;
        if (f.touches.pointer) {
            const ostrel::TouchSet moved = f.edits ? f.edits->remap(f.touches) : f.touches;
            if (moved.pointer)
                pointer = [path = *moved.pointer, start = f.trimStart](double t) -> std::optional<ostrel::Point> {
                    const auto at = path.position(start + t);
                    if (!at) return std::nullopt;
                    return ostrel::Point{double(at->x), double(at->y)};
                };
        }
        closeUps = ostrel::Review::emptyCloseUps(views, frames, in.taps, in.shots, f.aspect, pointer);
    }

    std::vector<ostrel::ReviewIssue> issues = ostrel::Review::check(in, measures);
    for (const auto& title : in.titles)
        if (hard.contains(title.id)) issues.push_back(ostrel::Review::lowContrastIssue(title, f.aspect));
    issues.insert(issues.end(), closeUps.begin(), closeUps.end());
    sortIssues(issues);
    return issues;
}

ostrel::Task<std::vector<ostrel::ReviewIssue>> reviewIssues(OpenedProject project,
                                                            std::vector<ostrel::OutputAspect> others,
                                                            StillsCache& cache, ostrel::Workers& workers,
                                                            ostrel::CancelToken token) {
    std::shared_ptr<ostrel::FrameStills> stills = co_await cache.stills(project, workers, token);
    auto work = [stills, project, others] {
        return reviewIssues(project.file, others, reviewSource(stills, project.footage, project.file.aspect),
                            ostrel::Review::renderers());
    };
    co_return co_await ostrel::onWorker(workers, token, work);
}

void sortIssues(std::vector<ostrel::ReviewIssue>& issues) {
    std::stable_sort(issues.begin(), issues.end(), [](const ostrel::ReviewIssue& a, const ostrel::ReviewIssue& b) {
        if (a.start != b.start) return a.start < b.start;
        return ostrel::rawValue(a.kind) < ostrel::rawValue(b.kind);
    });
}

Value issueObject(const ostrel::ReviewIssue& issue) {
    Value out{{"kind", std::string(ostrel::rawValue(issue.kind))},
              {"start", secs(issue.start)},
              {"end", secs(issue.end)},
              {"aspect", std::string(ostrel::rawValue(issue.aspect))},
              {"message", issue.message}};
    if (!issue.target) return out;
    using Kind = ostrel::ReviewIssue::Target::Kind;
    switch (issue.target->kind) {
        case Kind::title: out["titleId"] = issue.target->id.string(); break;
        case Kind::shot: out["cameraMoveId"] = issue.target->id.string(); break;
        case Kind::callout: out["calloutId"] = issue.target->id.string(); break;
        case Kind::captions: out["captions"] = true; break;
    }
    return out;
}

Value reviewAnswer(const OpenedProject& project, const std::vector<ostrel::ReviewIssue>& issues) {
    const ostrel::ProjectFile& f = project.file;
    Value listed = Value::array();
    for (const auto& issue : issues) listed.push_back(issueObject(issue));
    Value answer{{"aspect", std::string(ostrel::rawValue(f.aspect))},
                 {"length", secs(f.cards.timing(f.content()).total())},
                 {"issueCount", issues.size()},
                 {"issues", listed},
                 {"note", kReviewNote}};
    answer.update(project.identity());
    return project.noting(std::move(answer));
}

Value liveIssue(Value issue) {
    if (!issue.is_object()) return issue;
    for (const char* key : {"start", "end"})
        if (auto found = issue.find(key); found != issue.end() && found->is_number())
            *found = secs(found->get<double>());
    return issue;
}

}  // namespace mcp
