// The tap scan: touches noted by the recorder, or touch dots found in the
// picture, become the project's touches; a recording without any taps is
// searched for screen activity instead. The scan ends by handing over to the
// first pass when the window asks for one. A newer scan makes an older one
// drop its result.
#include "NimbaloApp/editing/WorkerReports.h"
#include "NimbaloApp/editing/recording/Recording.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/analysis/TouchDetection.h"
#include "OstrelKit/recording/Keystrokes.h"

namespace nimbalo {

using ostrel::Footage;
using ostrel::TouchSet;
using ostrel::TouchSource;

namespace {

bool isCancelledScan(const Failure& f) {
    if (std::holds_alternative<TaskCancelled>(f.error)) return true;
    const auto* e = std::get_if<ostrel::ExportError>(&f.error);
    return e && e->kind == ostrel::ExportError::Kind::cancelled;
}

std::string pluralOf(size_t n, const std::string& noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

}  // namespace

void Scans::detectTaps(bool amendStep) {
    const auto& f = model_.footage();
    if (!f || f->clips.empty() || model_.query().isStill()) return;
    setDetectingTaps(true);
    setTapStatus({});
    showTapActivity(ActivityRecord{"Looking for taps", std::nullopt});
    startTapScan(*f, amendStep);
}

bool Scans::isCurrentTapScan(const ostrel::LatestWork::Ticket& scan) const { return tapWork_.isCurrent(scan); }

size_t Scans::runningTasks() const { return model_.tasks().running(); }

void Scans::showTapActivity(const ActivityRecord& line) {
    tapActivity_ = line;
    if (!scanningPrivacy()) model_.setActivity(line);
}

void Scans::tapScanEnded(const ostrel::LatestWork::Ticket& scan) {
    if (!tapWork_.isCurrent(scan)) return;
    if (detectingTaps()) {
        tapActivity_.reset();
        if (!scanningPrivacy()) model_.setActivity(std::nullopt);
        setDetectingTaps(false);
    }
    directsAfterScan_ = false;
}

void Scans::startTapScan(const Footage& footage, bool amendStep) {
    const auto scan = tapWork_.begin();
    // The scan starts on a later turn, once whatever asked for it is done.
    model_.later(0, [this, footage, scan, amendStep] {
        if (tapWork_.isCurrent(scan) && ports_.tapScan) ports_.tapScan->run(*this, footage, scan, amendStep);
    });
}

void Scans::cancelScans() {
    // A privacy scan stopped midway says so; a stopped tap scan says nothing.
    if (scanningPrivacy()) setPrivacyStatus(AppModel::friendly(Failure{TaskCancelled{}}));
    tapWork_.cancel();
    privacyWork_.cancel();
}

void Scans::scanTaps(const Footage& footage, const ostrel::LatestWork::Ticket& scan, bool amendStep) {
    if (tapWork_.isCurrent(scan)) model_.tasks().keep(tapScanTask(footage, scan, amendStep));
}

// Each await throws once the scan is outdated, so whatever follows one works
// for the newest scan.
ostrel::Task<> Scans::tapScanTask(Footage footage, ostrel::LatestWork::Ticket scan, bool amendStep) {
    const ostrel::CancelToken token = scan.token;
    AppModel& m = model_;
    auto failed = [this, scan](const Failure& f) {
        setTapStatus(isCancelledScan(f) ? std::string() : AppModel::friendly(f));
        tapScanEnded(scan);
    };

    std::optional<TouchSet> recorded;
    if (footage.clips.size() == 1) {
        const AppModel::Path url = footage.clips.front().url;
        auto& touchTable = AppModel::recordedTouches();
        if (auto it = touchTable.find(url); it != touchTable.end()) {
            recorded = it->second;
            touchTable.erase(it);
        }
        auto& keyTable = Recording::recordedKeys();
        if (auto it = keyTable.find(url); it != keyTable.end()) {
            std::vector<ostrel::Keystroke> keys = std::move(it->second);
            keyTable.erase(it);
            // The shortcuts become keycap titles once, before anything below can end the scan.
            if (!keys.empty()) {
                auto titles = m.titles();
                for (auto& t : ostrel::Keystrokes::titles(std::move(keys))) titles.push_back(std::move(t));
                m.setTitles(std::move(titles));
            }
        }
    }

    const RecordingPorts* finders = this->finders();
    TouchSet candidate;
    const bool fromRecorder = recorded.has_value();
    if (recorded) {
        candidate = *recorded;
    } else {
        TouchFinder* finder = finders ? finders->touches : nullptr;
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
        auto found = co_await ostrel::onWorker(m.workers(), token, search);
        if (!found.ok()) co_return failed(found.error());
        candidate = std::move(*found);
        candidate.source = TouchSource::detected;
    }
    if (!m.sameFootage(footage)) co_return tapScanEnded(scan);

    // Without taps on either side, the scan looks for screen activity instead.
    if (candidate.isEmpty() && m.touches().isEmpty()) {
        ActivityFinder* finder = finders ? finders->activities : nullptr;
        const ProgressRelay relay([this, scan](double p) {
            if (p >= 0 && detectingTaps() && tapWork_.isCurrent(scan))
                showTapActivity(ActivityRecord{"Looking for moments to zoom in on", p});
        });
        auto search = [finder, footage,
                       report = relay.reporter()]() -> ostrel::Result<std::vector<ScreenActivity>, Failure> {
            if (!finder) return std::vector<ScreenActivity>{};
            return finder->find(footage, report);
        };
        auto found = co_await ostrel::onWorker(m.workers(), token, search);
        if (!found.ok()) co_return failed(found.error());
        if (!m.sameFootage(footage)) co_return tapScanEnded(scan);
        activities_ = std::move(*found);
    } else {
        activities_.clear();
    }

    if (m.touches().source == TouchSource::imported || m.touches().source == TouchSource::manual) {
        if (candidate.isEmpty()) {
            setTapStatus("No recorded touch indicators found");
            co_return tapScanEnded(scan);
        }
    }
    const size_t entries = m.history().size();
    m.setTouches(candidate);
    ostrel::Style st = m.style();
    st.hideIndicators = !candidate.isEmpty() && !fromRecorder;
    m.setStyle(st);
    const size_t n = candidate.tracks.size();
    if (candidate.isEmpty())
        setTapStatus({});
    else if (fromRecorder)
        setTapStatus(pluralOf(n, "click") + " recorded. Ripples added.");
    else
        setTapStatus("Found " + pluralOf(n, "tap") + " in the recording. Ripples added.");
    if (entries == 1)
        m.resetHistory();
    else if (amendStep)
        m.amendLastStep();
    if (directsAfterScan_) {
        directsAfterScan_ = false;
        showTapActivity(ActivityRecord{"Directing the video", std::nullopt});
        co_await directFirstPass(footage, token);
    }
    tapScanEnded(scan);
}

// Runs the real scan for `detectTaps`.
class TouchTapScan final : public TapScan {
public:
    void run(Scans& scans, const Footage& footage, const ostrel::LatestWork::Ticket& scan, bool amendStep) override {
        scans.scanTaps(footage, scan, amendStep);
    }
};

TapScan& Scans::touchTapScan() {
    static TouchTapScan scan;
    return scan;
}

std::vector<double> Scans::tapTimes() const {
    std::vector<double> out;
    for (const auto& track : model_.editedTouches().tracks)
        out.push_back(track.points.empty() ? 0.0 : double(track.points.front().t));
    return out;
}

}  // namespace nimbalo
