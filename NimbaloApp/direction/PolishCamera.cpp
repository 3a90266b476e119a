// The polish passes over the camera and the device: tap targets or
// sections, the director once more when the camera needs it, brief and
// grazing zooms, a smaller device clear of the frame's edge, and the device
// turned toward titles its screen faces away from. Device trials are drawn
// on a worker through the run's own renderer, else pushed to the preview
// only; the model's look changes once at most per pass.
#include <algorithm>
#include <array>

#include "NimbaloApp/direction/Polish.h"
#include "NimbaloApp/direction/ProjectReview.h"
#include "NimbaloApp/direction/Summary.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/analysis/ReviewCaptions.h"
#include "OstrelKit/analysis/ReviewDevice.h"
#include "OstrelKit/analysis/ReviewFixes.h"
#include "OstrelKit/analysis/TitleFixes.h"

namespace nimbalo {

using ostrel::TrackLane;

namespace {
constexpr std::array<float, 4> kPolishScales{0.96f, 0.92f, 0.88f, 0.85f};
constexpr float kPolishTurnStep = 10;
constexpr int kPolishTurnTries = 3;
constexpr double kPolishShotShortfall = 0.5;

bool polishSubset(const std::set<ostrel::Uuid>& a, const std::set<ostrel::Uuid>& b) {
    return std::includes(b.begin(), b.end(), a.begin(), a.end());
}

size_t polishEdgeRanges(const Polish::Samples& samples) { return ostrel::Review::deviceAtEdge(samples, {}).size(); }

// The device's outlines with a look tried (none: the look as it is).
using PolishSample = std::function<Polish::Samples(const ostrel::Style*)>;

// A device trial: whether looks were tried, the first that did, and the
// titles it turned toward.
struct PolishTrial {
    bool tried = false;
    std::optional<ostrel::Style> look;
    size_t turned = 0;
};

// A trial through the window's preview: each look tried is pushed to it, and
// the look as it was goes back when none did.
PolishTrial polishThroughPreview(AppModel& m, const ostrel::Style& kept, const std::function<Polish::Samples()>& samples,
                           const std::function<PolishTrial(const PolishSample&)>& trial) {
    const PolishSample shown = [&m, &samples](const ostrel::Style* look) {
        if (look) m.push().setStyle(*look);
        return samples();
    };
    PolishTrial found = trial(shown);
    if (!found.look && found.tried) m.push().setStyle(kept);
    return found;
}

PolishTrial polishSmaller(const ostrel::Style& kept, const PolishSample& sample) {
    if (ostrel::Review::deviceAtEdge(sample(nullptr), {}).empty()) return {};
    for (const float f : kPolishScales) {
        ostrel::Style trial = kept;
        trial.deviceScale = kept.deviceScale * f;
        if (ostrel::Review::deviceAtEdge(sample(&trial), {}).empty()) return {true, trial};
    }
    return {true, std::nullopt};
}

PolishTrial polishTurn(const std::vector<ostrel::Title>& titles, ostrel::OutputAspect aspect, double content,
                       const ostrel::Review::Measures& measures, const ostrel::Style& kept,
                       const PolishSample& sample) {
    const auto& measure = ostrel::Review::titleMeasure(measures);
    const Polish::Samples now = sample(nullptr);
    const auto turned = ostrel::Review::turnedAwayTitles(titles, aspect, content, now, measure);
    std::set<int> sides;
    for (const auto& [id, side] : turned) sides.insert(side);
    if (sides.size() != 1) return {};
    const int side = *sides.begin();

    const auto onBefore = ostrel::Review::titlesOnDevice(titles, aspect, content, now, measure);
    const size_t edgesBefore = polishEdgeRanges(now);
    for (int k = 1; k <= kPolishTurnTries; ++k) {
        ostrel::Style trial = kept;
        trial.deviceYawDeg = kept.deviceYawDeg + kPolishTurnStep * float(side * k);
        const Polish::Samples tried = sample(&trial);
        const bool faces = ostrel::Review::turnedAwayTitles(titles, aspect, content, tried, measure).empty();
        const bool covers =
            polishSubset(ostrel::Review::titlesOnDevice(titles, aspect, content, tried, measure), onBefore);
        if (faces && covers && (edgesBefore > 0 || polishEdgeRanges(tried) == 0)) return {true, trial, turned.size()};
    }
    return {true, std::nullopt, turned.size()};
}
}  // namespace

ostrel::Task<bool> Polish::cameraPasses(RunState& run, ostrel::CancelToken token) {
    AppModel& m = model_;
    if (laneOpen(m, TrackLane::camera).ok()) {
        // Tap targets when some touch has none yet (the sections come with them), else the sections.
        const bool needTargets = (ports.tapTargetCount ? ports.tapTargetCount() : 0) < m.touches().tracks.size();
        const auto& find = needTargets ? ports.findTapTargets : ports.findSections;
        if (find) co_await find(token);

        const std::optional<bool> directorCalled = co_await directCamera(run, token);
        if (!directorCalled) co_return false;
        if (!*directorCalled) {
            const auto zooms = ostrel::Review::fixZooms(m.shots(), run.content);
            if (zooms.lengthened >= 1) {
                m.setShots(zooms.shots);
                run.phrases.push_back("lengthened " + Summary::count(zooms.lengthened, "zoom"));
            }
        }
        const std::optional<int64_t> reframed = co_await reframeZooms(run, token);
        if (!reframed) co_return false;
        if (*reframed > 0)
            run.phrases.push_back("reframed " + Summary::count(*reframed, "zoom") +
                                  " so the device isn't just cut off at the frame's edge");
    }
    co_return co_await smallerDevice(run, token);
}

ostrel::Task<std::optional<bool>> Polish::directCamera(RunState& run, ostrel::CancelToken token) {
    AppModel& m = model_;
    if (!ports.direct) co_return false;
    for (;;) {
        std::optional<double> first;  // the first camera move's length
        for (const auto& shot : m.shots())
            if (!shot.isDevice() && !first) first = shot.duration;
        const bool anyCamera = first.has_value();
        const bool director = (ports.hasDirectorMove && ports.hasDirectorMove()) ||
                              (ports.hasUntouchedDirectorMove && ports.hasUntouchedDirectorMove());
        // The user's own camera moves are left to the brief-zoom pass, unmeasured.
        if (anyCamera && !director) co_return false;

        const auto unchanged = unchangedFromNow();
        const std::optional<DeviceView> before = co_await viewNow(run, false, token);
        if (!before) co_return std::nullopt;
        // Edited meanwhile: judged again on the project as it is now.
        if (!unchanged()) continue;
        if (anyCamera) {
            const bool again = (ports.hasUntouchedDirectorMove && ports.hasUntouchedDirectorMove()) ||
                               *first < run.content - kPolishShotShortfall || before->edges > 0 ||
                               !before->onDevice.empty();
            if (!again) co_return false;
        }

        const auto savedShots = m.shots();
        const auto savedSelection = m.selection();
        const bool directed = co_await ports.direct(token);
        if (!directed) co_return true;

        // The model as it is after the wait.
        const std::optional<DeviceView> after = co_await viewNow(run, laneOpen(m, TrackLane::titles).ok(), token);
        if (!after) co_return std::nullopt;
        const bool keep =
            polishSubset(after->onDevice, before->onDevice) && (!anyCamera || after->edges <= before->edges);
        if (keep) {
            run.phrases.push_back(anyCamera ? "directed the camera again for how the video looks now"
                                            : "directed the camera");
        } else if (ports.undoDirect) {
            ports.undoDirect();
        } else {
            m.setShots(savedShots);
            m.select(savedSelection);
        }
        co_return true;
    }
}

ostrel::Task<std::optional<int64_t>> Polish::reframeZooms(RunState& run, ostrel::CancelToken token) {
    AppModel& m = model_;
    if (!ports.reframeGrazingZooms) co_return int64_t(0);
    for (;;) {
        const Trials* trials = trialsNow(run);
        if (!trials) co_return ports.reframeGrazingZooms();
        const auto unchanged = unchangedFromNow();
        auto work = [t = *trials, look = m.style(), shots = m.shots(), shape = m.aspect()] {
            const auto sample = [&](const std::vector<ostrel::CameraShot>& tried) {
                return t.samples(look, tried, shape);
            };
            return ProjectReview::reframedZooms(shots, sample);
        };
        ProjectReview::Reframed found = co_await ostrel::onWorker(trialWorkers(), token, work);
        if (!stillSameFootage(run)) co_return std::nullopt;
        if (!unchanged()) continue;
        // A camera lane locked meanwhile keeps its framings.
        if (!laneOpen(m, TrackLane::camera).ok()) co_return int64_t(0);
        if (found.count > 0) m.setShots(std::move(found.shots));
        co_return found.count;
    }
}

ostrel::Task<bool> Polish::smallerDevice(RunState& run, ostrel::CancelToken token) {
    AppModel& m = model_;
    for (;;) {
        const ostrel::Style kept = m.style();
        const Trials* trials = trialsNow(run);
        PolishTrial found;
        if (!trials) {
            found = polishThroughPreview(m, kept, [this] { return samples(); },
                                   [&kept](const PolishSample& shown) { return polishSmaller(kept, shown); });
        } else {
            const auto unchanged = unchangedFromNow();
            auto work = [t = *trials, kept, shots = m.shots(), shape = m.aspect()] {
                const PolishSample drawn = [&](const ostrel::Style* look) {
                    return t.samples(look ? *look : kept, shots, shape);
                };
                return polishSmaller(kept, drawn);
            };
            found = co_await ostrel::onWorker(trialWorkers(), token, work);
            if (!stillSameFootage(run)) co_return false;
            if (!unchanged()) continue;
        }
        if (found.look) {
            m.setStyle(*found.look);
            run.phrases.push_back("made the device a little smaller to clear the frame's edge");
        }
        co_return true;
    }
}

ostrel::Task<bool> Polish::turnDevice(RunState& run, ostrel::CancelToken token) {
    AppModel& m = model_;
    for (;;) {
        if (m.isOff(TrackLane::titles)) co_return true;
        const ostrel::Style kept = m.style();
        const Trials* trials = trialsNow(run);
        PolishTrial found;
        if (!trials) {
            found = polishThroughPreview(m, kept, [this] { return samples(); }, [&](const PolishSample& shown) {
                return polishTurn(m.titles(), m.aspect(), run.content, measures(), kept, shown);
            });
        } else {
            const auto unchanged = unchangedFromNow();
            auto work = [t = *trials, titles = m.titles(), aspect = m.aspect(), content = run.content,
                         checks = measures(), kept, shots = m.shots()] {
                const PolishSample drawn = [&](const ostrel::Style* look) {
                    return t.samples(look ? *look : kept, shots, aspect);
                };
                return polishTurn(titles, aspect, content, checks, kept, drawn);
            };
            found = co_await ostrel::onWorker(trialWorkers(), token, work);
            if (!stillSameFootage(run)) co_return false;
            if (!unchanged()) continue;
        }
        if (found.look) {
            m.setStyle(*found.look);
            run.phrases.push_back(std::string("turned the device toward ") +
                                  (found.turned == 1 ? "its title" : "its titles"));
        }
        co_return true;
    }
}

}  // namespace nimbalo
