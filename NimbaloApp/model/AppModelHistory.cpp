// The undo history of whole-project snapshots: the watch that records a step
// once edits settle, explicit checkpoints, folding, undo, redo and restore.
#include <QLoggingCategory>
#include <cmath>
#include <utility>

#include "NimbaloApp/model/AgentStepState.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/HistoryMoves.h"
#include "OstrelKit/platform/HeapTrim.h"

Q_DECLARE_LOGGING_CATEGORY(documentLog)

namespace nimbalo {

namespace {

constexpr double kSettle = 0.45;       // a step is recorded this long after the last edit
constexpr double kRestoreQuiet = 0.6;  // restoring() this long after a restore's late part

// A shared entry reuses the last snapshot's value when it is equal; a whole
// one is copied.
template <class T>
Shared<T> snapshotEntry(const std::optional<Snapshot>& last, Shared<T> Snapshot::* entry, const T& value) {
    if (last && *((*last).*entry) == value) return (*last).*entry;
    return Shared<T>(value);
}

template <class T>
T snapshotEntry(const std::optional<Snapshot>&, T Snapshot::*, const T& value) {
    return value;
}

template <class T>
const T& heldValue(const Shared<T>& held) {
    return *held;
}

template <class T>
const T& heldValue(const T& held) {
    return held;
}

}  // namespace

Snapshot AppModel::snapshot() const {
    const auto& last = lastSnapshot_;
    Snapshot s;
#define NIMBALO_TAKE_FIELD(Type, name, ...) s.name = snapshotEntry(last, &Snapshot::name, name());
#define NIMBALO_TAKE_NONE(...)
    NIMBALO_PROJECT_FIELDS(NIMBALO_TAKE_FIELD, NIMBALO_TAKE_NONE, NIMBALO_TAKE_NONE)
#undef NIMBALO_TAKE_FIELD
#undef NIMBALO_TAKE_NONE
    // The entries kept by hand: the footage as its clips, the cut, and what
    // the preview holds.
    static_assert(kOwnFieldCount == 2 && kPreviewEntryCount == 2, "take the new entry here");
    const auto& f = footage();
    s.clips = snapshotEntry(last, &Snapshot::clips, f ? f->clips : Clips{});
    s.edits = snapshotEntry(last, &Snapshot::edits, edits());
    const double end = faces_.query->trimEnd();
    s.trim = Trim{faces_.query->trimStart(),
                  end >= faces_.query->duration() - 0.01 ? std::nullopt : std::optional<double>(end)};
    if (faces_.query->isStill()) s.stillDuration = faces_.query->stillDuration();
    lastSnapshot_ = s;
    return s;
}

// ---------------------------------------------------------------- the watch

void AppModel::startWatch() {
    if (watching_) return;
    watching_ = true;
    auto fire = [this] { watchFired(); };
    auto add = [&](auto& property) { watchNotifiers_.push_back(property.addNotifier(fire)); };
#define NIMBALO_WATCH_FIELD(Type, name, ...) add(name##_);
#define NIMBALO_WATCH_NONE(...)
    NIMBALO_PROJECT_FIELDS(NIMBALO_WATCH_FIELD, NIMBALO_WATCH_FIELD, NIMBALO_WATCH_NONE)
#undef NIMBALO_WATCH_FIELD
#undef NIMBALO_WATCH_NONE
    // The preview's entries: its trim and a screenshot's length.
    static_assert(kPreviewEntryCount == 2, "watch the new entry here");
    faces_.watch->setTimingObserver(fire);
    watchArmed_ = true;
}

// One report per arming: the first change starts a task on a later turn
// that restarts the settle timer and arms the watch again.
void AppModel::watchFired() {
    if (!watchArmed_) return;
    watchArmed_ = false;
    later(0, [this] {
        if (checkpointTask_) checkpointTask_->cancel();
        checkpointTask_ = later(kSettle, [this] { checkpoint(); });
        watchArmed_ = true;
    });
}

// ---------------------------------------------------------------- steps

void AppModel::setHistory(Snapshots h) { history_.setValue(std::move(h)); }

void AppModel::setIndex(int64_t index) {
    if (historyIndex_.value() != index) historyIndex_.setValue(index);
}

std::optional<int64_t> AppModel::indexOf(int64_t position) const {
    const int64_t i = position - historyDropped_;
    if (i < 0 || i >= int64_t(history().size())) return std::nullopt;
    return i;
}

void AppModel::markDocumentChanged() {
    if (loadingProject() || !document_) return;
    document_->updateChangeCount();
    document_->refreshWindow();
}

void AppModel::startUndo() {
    setHistory({snapshot()});
    setIndex(0);
    startWatch();
}

void AppModel::resetHistory() {
    setHistory({snapshot()});
    setIndex(0);
    addRevision(*this, revision_);
}

void AppModel::checkpoint() {
    if (history().empty()) return;
    Snapshot current = snapshot();
    // Until a restore's late part, the preview still shows the trim from before.
    if (landing_.trim) current.trim = *landing_.trim;
    // What a restore put in place is no step, however late its writes report;
    // anything else is an edit, however soon after the restore it comes.
    if (landing_.state && landing_.revision == revision_ && current == *landing_.state) return;
    const auto& h = history();
    if (current == h[size_t(historyIndex())]) return;
    if (auto field = current.nonFiniteField()) {
        qCWarning(documentLog, "no undo step: %s is not a finite number", field->c_str());
        return;
    }
    Snapshots next(h.begin(), h.begin() + historyIndex() + 1);
    next.push_back(std::move(current));
    if (next.size() > kMaxHistory) {
        const size_t drop = next.size() - kMaxHistory;
        next.erase(next.begin(), next.begin() + std::ptrdiff_t(drop));
        historyDropped_ += int64_t(drop);
    }
    const auto last = int64_t(next.size()) - 1;
    setHistory(std::move(next));
    setIndex(last);
    addRevision(*this, revision_);
    markDocumentChanged();
    // What the step replaced, and the oldest step the cap let go, went back to the heap.
    ostrel::HeapTrim::shared().soon();
}

std::optional<AppModel::StepEnds> AppModel::endOneStep(int64_t position) {
    const auto found = indexOf(position);
    if (!found) return std::nullopt;
    const int64_t i = *found;
    if (i + 1 < int64_t(history().size())) {
        Snapshots cut(history().begin(), history().begin() + i + 1);
        setHistory(std::move(cut));
        setIndex(i);
        // Steps left the history: whoever remembered the revision must see it.
        addRevision(*this, revision_);
    }
    Snapshot from = history()[size_t(i)];
    const int64_t before = historyPosition();
    checkpoint();
    if (historyPosition() == before) return std::nullopt;
    return StepEnds{std::move(from), history()[size_t(historyIndex())]};
}

void AppModel::amendLastStep() {
    const int64_t i = historyIndex();
    if (i < 1 || i >= int64_t(history().size())) return;
    const auto& f = footage();
    if (!f || *history()[size_t(i)].clips != f->clips) return;
    Snapshot current = snapshot();
    if (current.nonFiniteField()) return;
    Snapshots h = history();
    h[size_t(i)] = std::move(current);
    setHistory(std::move(h));
}

void AppModel::foldTrimIntoLastStep() {
    const int64_t i = historyIndex();
    if (restoring_ || i < 0 || i >= int64_t(history().size())) return;
    Snapshot e = history()[size_t(i)];
    const double end = faces_.query->trimEnd();
    const Trim live{faces_.query->trimStart(),
                    end >= faces_.query->duration() - 0.01 ? std::nullopt : std::optional<double>(end)};
    if (e.trim == live) return;
    e.trim = live;
    if (!(e == snapshot())) return;
    Snapshots h = history();
    h[size_t(i)] = std::move(e);
    setHistory(std::move(h));
    markDocumentChanged();
}

void AppModel::undo() {
    checkpoint();
    if (historyIndex() <= 0) return;
    setIndex(historyIndex() - 1);
    addRevision(*this, revision_);
    restore(history()[size_t(historyIndex())]);
    markDocumentChanged();
    HistoryMoves::undoneOrRedone(*this);
    ostrel::HeapTrim::shared().soon();
}

void AppModel::redo() {
    checkpoint();
    if (historyIndex() >= int64_t(history().size()) - 1) return;
    setIndex(historyIndex() + 1);
    addRevision(*this, revision_);
    restore(history()[size_t(historyIndex())]);
    markDocumentChanged();
    HistoryMoves::undoneOrRedone(*this);
    ostrel::HeapTrim::shared().soon();
}

bool AppModel::canUndo() const {
    if (historyIndex() > 0) return true;
    if (history().empty()) return false;
    return !(snapshot() == history()[size_t(historyIndex())]);
}

bool AppModel::canRedo() const { return historyIndex() < int64_t(history().size()) - 1; }

// ---------------------------------------------------------------- restore

ostrel::Task<> AppModel::reloadCut(ostrel::EditList list) {
    // A cut that changes nothing is stored as no cut.
    if (list.isIdentity(sourceDuration())) {
        setEdits(std::nullopt);
    } else {
        setEdits(list);
    }
    if (const auto clip = selectedClip()) {
        const int64_t count = edits() ? int64_t(edits()->segments.size()) : 1;
        if (*clip >= count) setSelectedClip(std::nullopt);
    }
    const auto& f = footage();
    if (!f) co_return;
    co_await faces_.push->loadCut(*f, edits().value_or(list), tasks_.token());
    foldTrimIntoLastStep();
}

ostrel::Task<> AppModel::restoreCut(int64_t count, Snapshot s, ostrel::EditList list) {
    co_await reloadCut(std::move(list));
    restoreLatePart(count, s);
}

bool AppModel::restore(const Snapshot& s) {
    if (auto field = s.nonFiniteField()) {
        qCWarning(documentLog, "not restored: %s is not a finite number", field->c_str());
        return false;
    }
    restoring_ = true;
    agentStepState(*this).landing = true;
    restoreCount_ += 1;
    const int64_t n = restoreCount_;
    landing_ = RestoreLanding{s.trim, std::nullopt, 0};

#define NIMBALO_RESTORE_FIELD(Type, name, Name, ...) set##Name(heldValue(s.name));
#define NIMBALO_RESTORE_NONE(...)
    NIMBALO_PROJECT_FIELDS(NIMBALO_RESTORE_FIELD, NIMBALO_RESTORE_NONE, NIMBALO_RESTORE_NONE)
#undef NIMBALO_RESTORE_FIELD
#undef NIMBALO_RESTORE_NONE
    // The footage and the cut follow, then (late) the preview's trim.
    static_assert(kOwnFieldCount == 2 && kPreviewEntryCount == 2, "restore the new entry here");

    // The recording.
    bool footageChanged = false;
    auto replaceFootage = [&] {
        ostrel::Footage f{*s.clips};
        setFootage(f);
        setSourceDuration(f.duration());
        footageChanged = true;
    };
    const auto& current = footage();
    const bool sameClips = current && current->clips == *s.clips;
    if (!s.stillDuration) {
        if (!s.clips->empty() && !sameClips) replaceFootage();
    } else {
        const double d = *s.stillDuration;
        const double old = faces_.query->stillDuration();
        faces_.push->setStillDuration(d);
        if (!s.clips->empty() && !sameClips) {
            replaceFootage();
        } else if (std::fabs(d - old) > 0.01) {
            if (footage() && !footage()->clips.empty()) {
                setFootage(ostrel::Footage::single(footage()->clips.front().url, d));
                setSourceDuration(d);
            }
            footageChanged = true;
        }
    }

    // The cut; the late part waits for the preview to reload it.
    if (*s.edits) {
        if (edits() == *s.edits && !footageChanged) {
            restoreLatePart(n, s);
        } else {
            tasks_.keep(restoreCut(n, s, **s.edits));
        }
    } else if (footageChanged || edits()) {
        tasks_.keep(restoreCut(n, s, ostrel::EditList::identity(sourceDuration())));
    } else {
        restoreLatePart(n, s);
    }
    // The late part may have run already; if not, its trim stands in for the live one.
    landing_.state = snapshot();
    if (landing_.trim) landing_.state->trim = *landing_.trim;
    landing_.revision = revision_;
    return true;
}

void AppModel::restoreLatePart(int64_t n, const Snapshot& s) {
    if (restoreCount_ != n) return;
    const double duration = faces_.query->duration();
    const double start = s.trim.start;
    const double end = s.trim.end.value_or(duration);
    const bool startMatches = std::fabs(faces_.query->trimStart() - start) <= 0.005;
    const double liveEnd = faces_.query->trimEnd();
    const bool endMatches = s.trim.end ? (liveEnd < duration - 0.01 && std::fabs(liveEnd - end) <= 0.005)
                                       : liveEnd >= duration - 0.01;
    if (!(startMatches && endMatches)) faces_.push->setTrim(start, end);
    // The trim the preview settled on is part of what the restore put in place.
    landing_.trim.reset();
    if (landing_.state) landing_.state->trim = snapshot().trim;
    AgentStepState& agents = agentStepState(*this);
    agents.landing = false;
    if (!agents.landed.empty()) {
        // On a later turn: whoever waited goes on once this restore is done.
        later(0, [waiters = std::exchange(agents.landed, {})] {
            for (const auto& answer : waiters) answer();
        });
    }
    later(kRestoreQuiet, [this, n] {
        if (restoreCount_ == n) restoring_ = false;
    });
}

// ---------------------------------------------------------------- saved state

bool AppModel::isEdited() const {
    const auto& f = footage();
    if (!f || f->clips.empty()) return false;
    if (hasRecoveredChanges()) return true;
    if (const auto& saved = savedSnapshot()) return !(snapshot() == *saved);
    return historyIndex() >= 1 || canUndo();
}

void AppModel::didSave(const Path& url) {
    setProjectURL(url);
    setHasRecoveredChanges(false);
    setSavedSnapshot(snapshot());
    noteRecent(url);
}

bool AppModel::sameFootage(const ostrel::Footage& other) const {
    const auto& f = footage();
    if (!f || f->clips.size() != other.clips.size()) return false;
    for (size_t i = 0; i < other.clips.size(); ++i)
        if (f->clips[i].url != other.clips[i].url) return false;
    return true;
}

}  // namespace nimbalo
