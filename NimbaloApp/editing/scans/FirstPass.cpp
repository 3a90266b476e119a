// The automatic first pass over a new recording: long still stretches are
// shortened, blank screens cut, the camera directed (or zooms added), shots
// kept off the end, all as one undo step with a summary banner whose Undo
// takes the whole pass back while nothing else changed.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Slivers.h"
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

// Shots past `limit` end there, no shorter than the least a clamped shot keeps.
bool clampShots(std::vector<ostrel::CameraShot>& shots, double limit) {
    bool shortened = false;
    for (auto& shot : shots) {
        if (shot.kind == ostrel::CameraMoveKind::keyframes) continue;
        if (limit < shot.start + shot.duration) {
            shot.duration = std::max(limit - shot.start, kShortestClampedShot);
            shortened = true;
        }
    }
    return shortened;
}

// Puts the pass's shots in under the edits made since its state at `at`, as
// if they had landed before them: into that state (or a step of their own
// after it, `ownStep`), every later one and the project now. False, with
// nothing changed, once an edit meanwhile moved a shot or went back past the
// pass's state.
bool shotsUnderEdits(AppModel& m, int64_t at, bool ownStep, const Snapshot& passState,
                     const std::vector<ostrel::CameraShot>& shots) {
    AppModel::Snapshots h = m.history();
    if (m.historyIndex() < at || int64_t(h.size()) <= at || !(h[size_t(at)] == passState)) return false;
    if (m.shots() != *passState.shots) return false;
    for (size_t i = size_t(at); i < h.size(); ++i) {
        if (!(h[i].shots == passState.shots)) return false;
        h[i].shots = shots;
    }
    if (ownStep) h.insert(h.begin() + std::ptrdiff_t(at), passState);
    const int64_t index = m.historyIndex() + (ownStep ? 1 : 0);
    m.setHistory(std::move(h));
    m.setIndex(index);
    m.setShots(shots);
    m.push().setCameraShots(m.liveShots());
    return true;
}
}  // namespace

// Each step re-reads the window: a pass whose footage was replaced, or that
// someone else edited meanwhile, stops where it is. The camera, planned
// while the user may edit, goes in under such an edit, or not at all.
ostrel::Task<> Scans::directFirstPass(Footage scanned, ostrel::CancelToken token) {
    AppModel& m = model_;
    auto still = [&m, scanned] { return m.sameFootage(scanned); };
    auto untouched = [&m] { return !m.edits() && m.shots().empty(); };
    std::vector<double> taps;
    for (const auto& track : m.touches().tracks)
        taps.push_back(track.points.empty() ? 0.0 : double(track.points.front().t));

    PausesAndBeats& timing = timing_;
    PausesAndBeats::OptionalPauses found;
    if (IdleDetector* detector = timing.idleDetector())
        found = co_await detector->find(scanned, kLeastPause, taps, token);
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
    // A pause opening the recording leaves its first frames as a clip too
    // short to see or trim: it goes with the cut.
    dropSlivers(cut);
    const bool wasPlaying = m.query().isPlaying();
    m.ripple(EditList::identity(m.sourceDuration()), cut);
    co_await m.reloaded(cut, token);

    if (!still()) co_return;
    if (wasPlaying) m.transport().play();
    if (Director* director = ports ? ports->director : nullptr) co_await director->findTapTargets(token);
    if (!still()) co_return;

    // The cut is the state the camera is planned for; an edit made while the
    // plan runs gets the shots under it rather than beneath its undo.
    m.checkpoint();
    const int64_t passIndex = m.historyIndex();
    const Snapshot passState = m.snapshot();
    const double limit = m.query().trimEnd() - m.query().trimStart() - kShotEndMargin;
    // Where the pass's own state ends up in the history.
    int64_t passEnd = passIndex;
    bool landedUnder = false;
    const Director::LateShots late = [&m, &landedUnder, &passEnd, startIndex, passIndex, passState,
                                      limit](const std::vector<ostrel::CameraShot>& planned) {
        std::vector<ostrel::CameraShot> shots = planned;
        clampShots(shots, limit);
        // A cut that changed nothing leaves the shots a step of their own.
        const bool ownStep = passIndex == startIndex;
        landedUnder = shotsUnderEdits(m, passIndex, ownStep, passState, shots);
        if (landedUnder && ownStep) passEnd = passIndex + 1;
        return landedUnder;
    };
    bool directed = false;
    size_t zooms = 0;
    if (Director* director = ports ? ports->director : nullptr) {
        directed = co_await director->direct(token, late);
        if (!still()) co_return;
    }
    // Edited meanwhile: nothing more lands on top of the edit. A shot that
    // landed the usual way found the project as the pass left it.
    const bool editedMeanwhile =
        landedUnder || (!directed && (m.historyIndex() != passIndex || int64_t(m.history().size()) != passIndex + 1 ||
                                      !(m.snapshot() == passState)));
    if (Director* director = ports ? ports->director : nullptr; director && !editedMeanwhile) {
        if (directed) {
            m.select(std::nullopt);
        } else {
            const auto times = director->zoomSuggestions();
            zooms = times.size();
            for (double t : times) director->addTapZoom(t);
        }
    }
    if (!editedMeanwhile) {
        std::vector<ostrel::CameraShot> kept = m.shots();
        if (clampShots(kept, limit)) {
            m.setShots(kept);
            m.push().setCameraShots(m.liveShots());
        }
    }

    AppModel::Texts parts;
    if (!cuts.empty()) parts.push_back("shortened " + counted(cuts.size(), "pause"));
    if (!blanks.empty()) parts.push_back("cut " + counted(blanks.size(), "blank screen"));
    if (directed) parts.push_back("directed the camera");
    if (zooms) parts.push_back("added " + counted(zooms, "zoom"));

    // Everything the pass did since the start is one step; an edit made
    // meanwhile keeps its own steps after it.
    AppModel::Snapshots h = m.history();
    if (!editedMeanwhile) {
        if (int64_t(h.size()) > startIndex + 1) {
            h.resize(size_t(startIndex + 1));
            m.setHistory(h);
            if (m.historyIndex() != startIndex) m.setIndex(startIndex);
        }
        m.checkpoint();
    } else if (passEnd > startIndex + 1 && int64_t(h.size()) > passEnd && m.historyIndex() >= passEnd) {
        const int64_t folded = passEnd - startIndex - 1;
        h.erase(h.begin() + std::ptrdiff_t(startIndex + 1), h.begin() + std::ptrdiff_t(passEnd));
        const int64_t index = m.historyIndex() - folded;
        m.setHistory(std::move(h));
        m.setIndex(index);
        passEnd = startIndex + 1;
    }
    const bool oneStep = editedMeanwhile ? passEnd == startIndex + 1 && m.historyIndex() >= passEnd
                                         : m.historyIndex() == startIndex + 1;
    if (oneStep)
        m.setFirstPassStep(
            AppModel::StepEnds{m.history()[size_t(startIndex)], m.history()[size_t(startIndex + 1)]});

    if (!parts.empty()) {
        std::string text;
        for (size_t i = 0; i < parts.size(); ++i) text += (i ? " and " : "") + parts[i];
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
        setDirectedSummary(text);
        // The banner's Undo would take the edit made meanwhile, not the pass.
        directedState_ = editedMeanwhile ? std::nullopt : std::optional<Snapshot>(m.snapshot());
        keepDirectedMoves();
        setSummaryUndoable(!editedMeanwhile);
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
    keepDirectedMoves();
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
    directedMoves_.clear();
    model_.setPolishIssues(std::nullopt);
    setSummaryUndoable(true);
    setSummaryUndoHelp(std::nullopt);
}

}  // namespace nimbalo
