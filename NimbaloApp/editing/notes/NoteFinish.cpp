#include <algorithm>
#include <charconv>
#include <cmath>

#include "NimbaloApp/editing/exports/Exports.h"
#include "NimbaloApp/editing/notes/NoteSession.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/export/FrameStills.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo {

namespace {

std::string trimBlanks(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> answerLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from <= text.size()) {
        size_t nl = text.find('\n', from);
        if (nl == std::string::npos) nl = text.size();
        std::string line = trimBlanks(text.substr(from, nl - from));
        if (!line.empty()) lines.push_back(std::move(line));
        from = nl + 1;
    }
    return lines;
}

std::optional<double> momentOf(const std::string& line) {
    const std::string rest = trimBlanks(line.substr(1));
    const std::string first = rest.substr(0, rest.find(' '));
    double v = 0;
    const char* end = first.data() + first.size();
    const auto [ptr, ec] = std::from_chars(first.data(), end, v);
    if (first.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::pair<int, int> NoteSession::pictureSize(int64_t width, int64_t height) {
    const double longer = double(std::max(width, height));
    const double scale = longer > 0 ? std::min(1280.0 / longer, 1.0) : 1.0;
    const auto side = [scale](int64_t v) {
        int s = int(double(v) * scale);
        s -= s % 2;
        return std::max(s, 2);
    };
    return {side(width), side(height)};
}

void NoteSession::finish(const ostrel::Uuid& id, NoteState state, const std::string& text) {
    if (!note(id)) return;
    model_.checkpoint();
    auto lines = answerLines(text);
    std::optional<double> moment;
    if (!lines.empty() && lines.back()[0] == '@') {
        moment = momentOf(lines.back());
        lines.pop_back();
    }
    std::optional<std::string> question;
    std::vector<std::string> choices;
    std::vector<std::string> sentence = lines;
    if (state == NoteState::done) {
        const auto q = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l[0] == '?'; });
        if (q != lines.end()) {
            question = trimBlanks(q->substr(1));
            for (auto it = q + 1; it != lines.end(); ++it)
                if ((*it)[0] == '-')
                    if (std::string c = trimBlanks(it->substr(1)); !c.empty()) choices.push_back(std::move(c));
            sentence.assign(lines.begin(), q);
            if (sentence.empty()) sentence.push_back(*question);
        }
    }
    std::string status;
    for (const auto& l : sentence) status += (status.empty() ? "" : " ") + l;
    if (status.empty()) status = "Done.";

    setShowing(id);
    model_.window().setShowInspector(true);
    model_.window().setInspectorTab(InspectorTab::notes);
    const int64_t after = model_.historyPosition();
    const CutNote before = *note(id);
    const bool changed = state == NoteState::done && after - before.historyBefore >= 1;
    std::optional<size_t> take;
    change(id, [&](CutNote& n) {
        n.question = question;
        n.choices = choices;
        n.state = state;
        n.status = status;
        n.historyAfter = after;
        if (changed) {
            n.takes.push_back(NoteTake{status, model_.snapshot(), std::nullopt});
            n.take = take = n.takes.size() - 1;
        } else if (!n.takes.empty()) {
            n.undone = true;
        }
    });
    if (!changed) return;
    if (moment) model_.transport().seek(std::max(0.0, *moment) + model_.query().trimStart());
    const auto job = befores_.find(id);
    if (job == befores_.end() || !model_.footage()) return;
    FrameJob afterJob{*model_.footage(), exports_.baseOptions()};
    scope_.keep(pictures(id, job->second, !before.before, std::move(afterJob), moment, *take));
}

ostrel::Task<> NoteSession::pictures(ostrel::Uuid id, NoteBeforeJob job, bool needBefore, FrameJob after,
                                     std::optional<double> look, size_t take) {
    std::vector<FrameJob> jobs;
    if (needBefore) jobs.emplace_back(job.footage, job.options);
    jobs.push_back(std::move(after));
    auto render = [frames = frames, jobs = std::move(jobs), look, fallback = job.time, w = job.width,
                   h = job.height] { return frames(jobs, look, fallback, w, h); };
    auto made = co_await ostrel::onWorker(model_.workers(), scope_.token(), render);
    if (!note(id)) co_return;
    change(id, [&](CutNote& n) {
        if (needBefore) n.before = made.empty() ? std::nullopt : made.front();
        if (take < n.takes.size()) n.takes[take].image = made.empty() ? std::nullopt : made.back();
    });
}

std::vector<std::optional<QImage>> NoteSession::renderFrames(const std::vector<FrameJob>& jobs,
                                                             std::optional<double> look, double fallback, int width,
                                                             int height) {
    std::vector<std::optional<QImage>> out;
    for (const auto& [footage, options] : jobs) {
        auto stills = ostrel::FrameStills::make(footage, options);
        if (!stills) {
            out.emplace_back();
            continue;
        }
        double t = fallback;
        if (look) {
            const auto& timing = stills.value()->timing();
            const double lead = std::max(0.0, timing.intro - 0.5);
            t = std::min(std::max(0.0, *look), timing.content) + lead;
        }
        auto images = stills.value()->images({std::max(0.0, t)}, width, height);
        if (images && !images.value().empty())
            out.emplace_back(images.value().front());
        else
            out.emplace_back();
    }
    return out;
}

// ---------------------------------------------------------------- take actions

bool NoteSession::madeChange(const CutNote& n) const { return n.historyAfter.value_or(n.historyBefore) - n.historyBefore >= 1; }

bool NoteSession::onTop(const CutNote& n) const {
    return !n.undone && n.historyAfter && *n.historyAfter > n.historyBefore &&
           model_.historyPosition() == *n.historyAfter;
}

void NoteSession::stepBack(const CutNote& n) {
    for (int64_t i = 0; i < *n.historyAfter - n.historyBefore; ++i) model_.undo();
}

bool NoteSession::backToStart(const ostrel::Uuid& id, const char* refusal) {
    model_.checkpoint();
    const CutNote* n = note(id);
    if (madeChange(*n) && !n->undone) {
        if (onTop(*n)) {
            stepBack(*n);
            return true;
        }
    } else if (model_.historyPosition() == n->historyBefore) {
        return true;
    }
    model_.notify(refusal);
    return false;
}

void NoteSession::stop() {
    if (process_ && process_->running()) {
        process_->terminate();
        return;
    }
    newRun();
    for (const auto& n : notes())
        if (n.state == NoteState::working) {
            finish(n.id, NoteState::stopped, kStopped);
            return;
        }
}

void NoteSession::undo(const ostrel::Uuid& id) {
    const CutNote* n = note(id);
    if (!n || n->undone || n->state == NoteState::working || !madeChange(*n)) return;
    model_.checkpoint();
    n = note(id);
    if (!onTop(*n)) {
        model_.notify(kUndoRefused);
        return;
    }
    stepBack(*n);
    change(id, [](CutNote& c) {
        c.undone = true;
        c.take.reset();
    });
}

void NoteSession::retry(const ostrel::Uuid& id) {
    const CutNote* n = note(id);
    if (!n || working() || n->fromFile) return;
    if (unavailable()) {
        open();
        return;
    }
    if (!n->undone && madeChange(*n) && onTop(*n)) undo(id);
    run(id, false);
}

void NoteSession::anotherTake(const ostrel::Uuid& id) {
    const CutNote* n = note(id);
    if (!n || working() || n->fromFile) return;
    if (unavailable()) {
        open();
        return;
    }
    if (!backToStart(id, kAnotherRefused)) return;
    run(id, true);
}

void NoteSession::choose(size_t k, const ostrel::Uuid& id) {
    const CutNote* n = note(id);
    if (!n || working() || k >= n->takes.size() || n->take == k) return;
    if (!backToStart(id, kChooseRefused)) return;
    n = note(id);
    const Snapshot snapshot = n->takes[k].snapshot;
    change(id, [&](CutNote& c) {
        c.take = k;
        c.status = c.takes[k].status;
        c.undone = false;
    });
    scope_.keep(swap(id, snapshot));
}

ostrel::Task<> NoteSession::swap(ostrel::Uuid id, Snapshot snapshot) {
    const auto token = scope_.token();
    while (model_.restoring()) co_await ostrel::sleep(model_.scheduler(), token, 0.08);
    const int64_t from = model_.historyPosition();
    model_.restore(snapshot);
    while (model_.restoring()) co_await ostrel::sleep(model_.scheduler(), token, 0.08);
    model_.checkpoint();
    // The model keeps what a restore put in place out of the history; a
    // swapped take is a change of its own, so it becomes one step here.
    const auto& h = model_.history();
    const auto index = size_t(model_.historyIndex());
    if (model_.historyPosition() == from && index < h.size() && !(model_.snapshot() == h[index]) &&
        h.size() < AppModel::kMaxHistory) {
        AppModel::Snapshots next(h.begin(), h.begin() + std::ptrdiff_t(index) + 1);
        next.push_back(model_.snapshot());
        const auto last = int64_t(next.size()) - 1;
        model_.setHistory(std::move(next));
        model_.setIndex(last);
    }
    if (!note(id)) co_return;
    const int64_t to = model_.historyPosition();
    change(id, [&](CutNote& c) {
        c.historyBefore = from;
        c.historyAfter = to;
    });
}

void NoteSession::forget(const ostrel::Uuid& id) {
    Notes all = notes();
    std::erase_if(all, [&](const CutNote& n) { return n.id == id && n.state != NoteState::working; });
    setNotes(all);
    if (note(id)) return;
    befores_.erase(id);
    if (showing() == id) setShowing(std::nullopt);
}

}  // namespace nimbalo
