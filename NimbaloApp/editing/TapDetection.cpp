// The tap scan: touches noted by the recorder, or touch dots found in the
// picture, become the project's touches; a recording without any taps is
// searched for screen activity instead. The scan ends by handing over to the
// first pass when the window asks for one. A newer scan makes an older one
// drop its result.
#include "NimbaloApp/editing/WorkerReports.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/analysis/TouchDetection.h"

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

bool AppModel::isCurrentTapScan(const ostrel::LatestWork::Ticket& scan) const { return tapWork_.isCurrent(scan); }

size_t AppModel::runningTasks() const { return tasks_.running(); }

void AppModel::tapScanEnded(const ostrel::LatestWork::Ticket& scan) {
    if (!tapWork_.isCurrent(scan)) return;
    if (detectingTaps()) {
        tapActivity.reset();
        if (!scanningPrivacy()) setActivity(std::nullopt);
        setDetectingTaps(false);
    }
    directsAfterScan = false;
}

void AppModel::startTapScan(const Footage& footage, bool amendStep) {
    const auto scan = tapWork_.begin();
    // The scan starts on a later turn, once whatever asked for it is done.
    later(0, [this, footage, scan, amendStep] {
        if (tapWork_.isCurrent(scan) && ports.tapScan) ports.tapScan->run(*this, footage, scan, amendStep);
    });
}

void AppModel::cancelScans() {
    // A privacy scan stopped midway says so; a stopped tap scan says nothing.
    if (scanningPrivacy()) setPrivacyStatus(friendly(Failure{TaskCancelled{}}));
    tapWork_.cancel();
    privacyWork_.cancel();
}

void AppModel::scanTaps(const Footage& footage, const ostrel::LatestWork::Ticket& scan, bool amendStep) {
    if (tapWork_.isCurrent(scan)) tasks_.keep(tapScanTask(footage, scan, amendStep));
}

// Each await throws once the scan is outdated, so whatever follows one works
// for the newest scan.
ostrel::Task<> AppModel::tapScanTask(Footage footage, ostrel::LatestWork::Ticket scan, bool amendStep) {
    const ostrel::CancelToken token = scan.token;
    auto failed = [this, scan](const Failure& f) {
        setTapStatus(isCancel(f) ? std::string() : friendly(f));
        tapScanEnded(scan);
    };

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

    TouchSet candidate;
    const bool fromRecorder = recorded.has_value();
    if (recorded) {
        candidate = *recorded;
    } else {
        TouchFinder* finder = recordingPorts.touches;
        const CancelFlag cancel(token);
        const ProgressRelay relay([this, scan](double p) {
            if (p >= 0 && detectingTaps() && tapWork_.isCurrent(scan))
                showTapActivity(ActivityRecord{"Looking for taps", p});
        });
        auto search = [finder, footage, flag = cancel.flag(),
                       report = relay.reporter()]() -> ostrel::Result<TouchSet, Failure> {
            if (finder) return finder->find(footage, report, flag.get());
            auto r = ostrel::TouchDetection::detect(footage, report, flag.get());
            if (!r.ok()) return base::fail(Failure{r.error()});
            return std::move(*r);
        };
        auto found = co_await ostrel::onWorker(workers(), token, search);
        if (!found.ok()) co_return failed(found.error());
        candidate = std::move(*found);
        candidate.source = TouchSource::detected;
    }
    if (!sameFootage(footage)) co_return tapScanEnded(scan);

    // Without taps on either side, the scan looks for screen activity instead.
    if (candidate.isEmpty() && touches().isEmpty()) {
        ActivityFinder* finder = recordingPorts.activities;
        const ProgressRelay relay([this, scan](double p) {
            if (p >= 0 && detectingTaps() && tapWork_.isCurrent(scan))
                showTapActivity(ActivityRecord{"Looking for moments to zoom in on", p});
        });
        auto search = [finder, footage,
                       report = relay.reporter()]() -> ostrel::Result<std::vector<ScreenActivity>, Failure> {
            if (!finder) return std::vector<ScreenActivity>{};
            return finder->find(footage, report);
        };
        auto found = co_await ostrel::onWorker(workers(), token, search);
        if (!found.ok()) co_return failed(found.error());
        if (!sameFootage(footage)) co_return tapScanEnded(scan);
        activities = std::move(*found);
    } else {
        activities.clear();
    }

    if (touches().source == TouchSource::imported || touches().source == TouchSource::manual) {
        if (candidate.isEmpty()) {
            setTapStatus("No recorded touch indicators found");
            co_return tapScanEnded(scan);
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
        co_await directFirstPass(footage, token);
    }
    tapScanEnded(scan);
}

// Runs the real scan for `detectTaps`.
class TouchTapScan final : public TapScan {
public:
    void run(AppModel& model, const Footage& footage, const ostrel::LatestWork::Ticket& scan, bool amendStep) override {
        model.scanTaps(footage, scan, amendStep);
    }
};

TapScan& AppModel::touchTapScan() {
    static TouchTapScan scan;
    return scan;
}

}  // namespace nimbalo
