// The automatic first pass over a new recording: long still stretches are
// shortened, blank screens cut, the camera directed (or zooms added), shots
// kept off the end, all as one undo step with a summary banner whose Undo
// takes the whole pass back while nothing else changed.
#include <cctype>

#include "NimbaloApp/editing/WorkerReports.h"
#include "NimbaloApp/editing/scans/Scans.h"
#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::EditList;
using ostrel::Footage;
using ostrel::Pause;

namespace {
constexpr double kLeastPause = 0.8;
constexpr double kPauseKept = 1.0;
constexpr double kEndingMargin = 0.05;
constexpr double kEndingKept = 1.6;
constexpr double kShortestEndingCut = 0.1;
constexpr double kLeastBlank = 0.08;
constexpr double kBlankStartMargin = 0.2;
constexpr double kBlankEndMargin = 0.3;
constexpr double kShotEndMargin = 1.0;
constexpr double kShortestClampedShot = 1.2;
constexpr double kBannerTime = 12;

std::string counted(size_t n, const std::string& noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}
}  // namespace

// Each step re-reads the window: a pass whose footage was replaced, or that
// someone else edited meanwhile, stops where it is.
ostrel::Task<> Scans::directFirstPass(Footage scanned, ostrel::CancelToken token) {
    AppModel& m = model_;
    auto still = [&m, scanned] { return m.sameFootage(scanned); };
    auto untouched = [&m] { return !m.edits() && m.shots().empty(); };
    std::vector<double> taps;
    for (const auto& track : m.touches().tracks)
        taps.push_back(track.points.empty() ? 0.0 : double(track.points.front().t));

    PausesAndBeats& timing = timing_;
    PausesAndBeats::OptionalPauses found;
    if (ostrel::IdleDetector* detector = timing.idleDetector()) {
        auto find = [&](std::function<void(PausesAndBeats::OptionalPauses)> answer) {
            detector->find(scanned, kLeastPause, taps, std::move(answer));
        };
        found = co_await ostrel::answered<PausesAndBeats::OptionalPauses>(token, find);
    }
    if (!still() || !untouched()) co_return;
    m.checkpoint();
    const int64_t startIndex = m.historyIndex();
    timing.setPauses(found.value_or(std::vector<Pause>{}));

    std::vector<Pause> cuts;
    for (Pause cut : timing.pauseCuts(kPauseKept)) {
        if (cut.end < m.sourceDuration() - kEndingMargin) {
            cuts.push_back(cut);
            continue;
        }
        cut.start += kEndingKept;
        if (cut.start < cut.end - kShortestEndingCut) cuts.push_back(cut);
    }

    const RecordingPorts* ports = finders();
    BlankFinder* finder = ports ? ports->blanks : nullptr;
    auto search = [finder, scanned]() -> ostrel::Result<std::vector<BlankFinder::Blank>, Failure> {
        if (!finder) return std::vector<BlankFinder::Blank>{};
        return finder->find(scanned, kLeastBlank);
    };
    const auto blanksFound = co_await ostrel::onWorker(m.workers(), token, search);
    std::vector<Pause> blanks;
    if (blanksFound.ok())
        for (const auto& b : *blanksFound)
            if (b.start > kBlankStartMargin && b.end < m.sourceDuration() - kBlankEndMargin)
                blanks.push_back({b.start, b.end});
    if (!still() || !untouched()) co_return;

    EditList cut = EditList::identity(m.sourceDuration());
    cut.removeSource(cuts);
    cut.removeSource(blanks);
    const bool wasPlaying = m.preview().isPlaying();
    m.ripple(EditList::identity(m.sourceDuration()), cut);
    co_await m.reloaded(cut, token);

    if (!still()) co_return;
    if (wasPlaying) m.preview().play();
    if (Director* director = ports ? ports->director : nullptr) {
        auto find = [&](std::function<void()> answer) { director->findTapTargets(std::move(answer)); };
        co_await ostrel::answered<void>(token, find);
    }
    if (!still()) co_return;

    bool directed = false;
    size_t zooms = 0;
    if (Director* director = ports ? ports->director : nullptr) {
        directed = co_await director->direct(token);
        if (!still()) co_return;
        if (directed) {
            m.select(std::nullopt);
        } else {
            const auto times = director->zoomSuggestions();
            zooms = times.size();
            for (double t : times) director->addTapZoom(t);
        }
    }
    const double limit = m.preview().trimEnd() - m.preview().trimStart() - kShotEndMargin;
    std::vector<ostrel::CameraShot> kept = m.shots();
    bool shortened = false;
    for (auto& shot : kept) {
        if (shot.kind == ostrel::CameraMoveKind::keyframes) continue;
        if (limit < shot.start + shot.duration) {
            shot.duration = std::max(limit - shot.start, kShortestClampedShot);
            shortened = true;
        }
    }
    if (shortened) {
        m.setShots(kept);
        m.preview().setCameraShots(m.liveShots());
    }

    AppModel::Texts parts;
    if (!cuts.empty()) parts.push_back("shortened " + counted(cuts.size(), "pause"));
    if (!blanks.empty()) parts.push_back("cut " + counted(blanks.size(), "blank screen"));
    if (directed) parts.push_back("directed the camera");
    if (zooms) parts.push_back("added " + counted(zooms, "zoom"));

    // Everything since the start is one step.
    AppModel::Snapshots h = m.history();
    if (int64_t(h.size()) > startIndex + 1) {
        h.resize(size_t(startIndex + 1));
        m.setHistory(h);
        if (m.historyIndex() != startIndex) m.setIndex(startIndex);
    }
    m.checkpoint();
    if (m.historyIndex() == startIndex + 1)
        m.setFirstPassStep(
            AppModel::StepEnds{m.history()[size_t(startIndex)], m.history()[size_t(startIndex + 1)]});

    if (!parts.empty()) {
        std::string text;
        for (size_t i = 0; i < parts.size(); ++i) text += (i ? " and " : "") + parts[i];
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
        setDirectedSummary(text);
        directedState_ = m.snapshot();
        if (directedSummaryTask_) directedSummaryTask_->cancel();
        directedSummaryTask_ = m.later(kBannerTime, [this] { setDirectedSummary(std::nullopt); });
    }
}

void Scans::undoFirstPass() {
    if (directedState_ && *directedState_ == model_.snapshot() && model_.canUndo()) model_.undo();
    dismissDirectedSummary();
}

void Scans::showDirectedSummary(const std::string& text, OptionalNumber seconds, bool undoable,
                                OptionalText undoHelp) {
    setDirectedSummary(text);
    directedState_ = undoable ? std::optional<Snapshot>(model_.snapshot()) : std::nullopt;
    setSummaryUndoable(undoable);
    setSummaryUndoHelp(undoHelp);
    if (directedSummaryTask_) directedSummaryTask_->cancel();
    if (seconds) {
        directedSummaryTask_ = model_.later(*seconds, [this] {
            setDirectedSummary(std::nullopt);
            model_.setPolishIssues(std::nullopt);
        });
    }
}

void Scans::dismissDirectedSummary() {
    if (directedSummaryTask_) directedSummaryTask_->cancel();
    setDirectedSummary(std::nullopt);
    directedState_.reset();
    model_.setPolishIssues(std::nullopt);
    setSummaryUndoable(true);
    setSummaryUndoHelp(std::nullopt);
}

}  // namespace nimbalo
