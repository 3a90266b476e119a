// The tap scan: touches noted by the recorder, or touch dots found in the
// picture, become the project's touches; a recording without any taps is
// searched for screen activity instead. The scan ends by handing over to the
// first pass when the window asks for one. A newer scan makes an older one
// drop its result.
#include <atomic>

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/timeline/TouchDetection.h"

namespace nimbalo {

using ostrel::Footage;
using ostrel::TouchSet;
using ostrel::TouchSource;

std::map<AppModel::Path, std::vector<Keystroke>>& AppModel::recordedKeys() {
    static std::map<Path, std::vector<Keystroke>> table;
    return table;
}

namespace {

bool isCancel(const Failure& f) {
    if (std::holds_alternative<TaskCancelled>(f.error)) return true;
    const auto* e = std::get_if<ostrel::ExportError>(&f.error);
    return e && e->kind == ostrel::ExportError::Kind::cancelled;
}

std::string plural(size_t n, const std::string& noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

}  // namespace

void AppModel::tapScanEnded(int64_t scan) {
    if (tapScan == scan) {
        if (detectingTaps()) {
            tapActivity.reset();
            if (!scanningPrivacy()) setActivity(std::nullopt);
            setDetectingTaps(false);
        }
    }
    directsAfterScan = false;
}

void AppModel::scanTaps(const Footage& footage, int64_t scan, bool amendStep) {
    std::optional<TouchSet> recorded;
    if (footage.clips.size() == 1) {
        const Path url = footage.clips.front().url;
        auto& touchTable = recordedTouches();
        if (auto it = touchTable.find(url); it != touchTable.end()) {
            recorded = it->second;
            touchTable.erase(it);
        }
        recordedKeys().erase(url);
    }
    const bool cancelled = tapTask && tapTask->isCancelled();
    auto current = [this, footage, scan] { return sameFootage(footage) && tapScan == scan; };
    auto failed = [this, scan](const Failure& f) {
        if (tapScan == scan) setTapStatus(isCancel(f) ? std::string() : friendly(f));
        tapScanEnded(scan);
    };

    // Steps after the candidate set is known.
    auto apply = [=, this](const TouchSet& candidate, bool fromRecorder) {
        if (touches().source == TouchSource::imported || touches().source == TouchSource::manual) {
            if (candidate.isEmpty()) {
                setTapStatus("No recorded touch indicators found");
                tapScanEnded(scan);
                return;
            }
        }
        const size_t entries = history().size();
        setTouches(candidate);
        ostrel::Style st = style();
        st.hideIndicators = !candidate.isEmpty() && !fromRecorder;
        setStyle(st);
        const size_t n = candidate.tracks.size();
        if (candidate.isEmpty())
            setTapStatus({});
        else if (fromRecorder)
            setTapStatus(plural(n, "click") + " recorded. Ripples added.");
        else
            setTapStatus("Found " + plural(n, "tap") + " in the recording. Ripples added.");
        if (entries == 1)
            resetHistory();
        else if (amendStep)
            amendLastStep();
        if (directsAfterScan) {
            directsAfterScan = false;
            showTapActivity(ActivityRecord{"Directing the video", std::nullopt});
            directFirstPass(footage, [this, scan] { tapScanEnded(scan); });
            return;
        }
        tapScanEnded(scan);
    };

    // Looks for screen activity when no taps exist on either side.
    auto withCandidate = [=, this](const TouchSet& candidate, bool fromRecorder) {
        if (!(candidate.isEmpty() && touches().isEmpty())) {
            activities.clear();
            apply(candidate, fromRecorder);
            return;
        }
        ActivityFinder* finder = recordingPorts.activities;
        auto found = std::make_shared<std::optional<ostrel::Result<std::vector<ScreenActivity>, Failure>>>();
        auto progress = std::make_shared<std::atomic<double>>(-1);
        offThread(
            [=] {
                if (finder)
                    found->emplace(finder->find(footage, [progress](double p) { progress->store(p); }));
                else
                    found->emplace(std::vector<ScreenActivity>{});
            },
            [=, this] {
                if (!(**found).ok()) return failed((**found).error());
                if (!current()) return tapScanEnded(scan);
                activities = ***found;
                apply(candidate, fromRecorder);
            },
            [=, this] {
                const double p = progress->load();
                if (p >= 0 && detectingTaps() && tapScan == scan)
                    showTapActivity(ActivityRecord{"Looking for moments to zoom in on", p});
            });
    };

    if (recorded) {
        if (cancelled) return failed(Failure{TaskCancelled{}});
        if (!current()) return tapScanEnded(scan);
        withCandidate(*recorded, true);
        return;
    }

    TouchFinder* finder = recordingPorts.touches;
    auto found = std::make_shared<std::optional<ostrel::Result<TouchSet, Failure>>>();
    auto progress = std::make_shared<std::atomic<double>>(-1);
    auto cancel = std::make_shared<std::atomic<bool>>(cancelled);
    offThread(
        [=] {
            auto report = [progress](double p) { progress->store(p); };
            if (finder) {
                found->emplace(finder->find(footage, report, cancel.get()));
                return;
            }
            auto r = ostrel::TouchDetection::detect(footage, report, cancel.get());
            if (r.ok())
                found->emplace(std::move(*r));
            else
                found->emplace(base::fail(Failure{r.error()}));
        },
        [=, this] {
            if (cancel->load()) return failed(Failure{TaskCancelled{}});
            if (!(**found).ok()) return failed((**found).error());
            if (!current()) return tapScanEnded(scan);
            TouchSet candidate = ***found;
            candidate.source = TouchSource::detected;
            withCandidate(candidate, false);
        },
        [=, this] {
            if (tapTask && tapTask->isCancelled()) cancel->store(true);
            const double p = progress->load();
            if (p >= 0 && detectingTaps() && tapScan == scan) showTapActivity(ActivityRecord{"Looking for taps", p});
        });
}

// Runs the real scan for `detectTaps`.
class TouchTapScan final : public TapScan {
public:
    void run(AppModel& model, const Footage& footage, int64_t scan, bool amendStep) override {
        model.scanTaps(footage, scan, amendStep);
    }
};

TapScan& AppModel::touchTapScan() {
    static TouchTapScan scan;
    return scan;
}

}  // namespace nimbalo
