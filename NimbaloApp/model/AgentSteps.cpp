// Agents' edits as named undo steps that merge within a group, roll back on
// failure, and that agents alone may take back.
#include <algorithm>
#include <exception>
#include <functional>
#include <unordered_map>
#include <utility>

#include "NimbaloApp/model/AgentStepState.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

AgentStepError::AgentStepError(Kind kind, std::string stepName)
    : kind_(kind), stepName_(std::move(stepName)) {
    switch (kind_) {
        case Kind::userEditedSince:
            text_ = "The newest step (" + stepName_ + ") is the user's own; it's left alone.";
            break;
        case Kind::nothingToUndo: text_ = "There's nothing to undo."; break;
        case Kind::nothingToRedo: text_ = "There's nothing to redo."; break;
    }
}

std::string AgentStepError::code() const {
    switch (kind_) {
        case Kind::userEditedSince: return "USER_EDITED_SINCE";
        case Kind::nothingToUndo: return "NOTHING_TO_UNDO";
        case Kind::nothingToRedo: return "NOTHING_TO_REDO";
    }
    return {};
}

std::string AgentStepError::text() const { return text_; }

NonFiniteChange::NonFiniteChange(std::string field)
    : field_(std::move(field)),
      text_("The change left " + field_ + " without a finite number, so it was taken back.") {}

OutOfRangeChange::OutOfRangeChange(const std::string& fields)
    : text_("That change would leave " + fields + " outside what a project keeps, so nothing was changed.") {}

namespace {

std::unordered_map<const AppModel*, AgentStepState>& agentStepStates() {
    static std::unordered_map<const AppModel*, AgentStepState> states;
    return states;
}

}  // namespace

AgentStepState& agentStepState(const AppModel& model) { return agentStepStates()[&model]; }

void forgetAgentStepState(const AppModel& model) { agentStepStates().erase(&model); }

void addRevision(const AppModel& model, int64_t& revision) {
    // Inside an agent step its history moves are the step's own: the step adds one for them all.
    AgentStepState& state = agentStepState(model);
    if (state.depth > 0) {
        state.held = true;
        return;
    }
    revision += 1;
}

void closeAgentStep(const AppModel& model, int64_t& revision, bool changed) {
    AgentStepState& state = agentStepState(model);
    state.depth -= 1;
    if (state.depth > 0) {
        state.held = state.held || changed;
        return;
    }
    // One step, one revision, however often its change moved the history.
    if (changed || state.held) revision += 1;
    state.held = false;
}

void setAgentStepCheck(AppModel& model, std::function<std::vector<std::string>()> outOfRange) {
    agentStepState(model).outOfRange = std::move(outOfRange);
}

ostrel::Task<> restoreLanded(AppModel& model, ostrel::CancelToken token) {
    if (!agentStepState(model).landing) co_return;
    const AppModel* waiting = &model;
    auto start = [waiting](std::function<void()> answer) {
        agentStepState(*waiting).landed.push_back(std::move(answer));
    };
    co_await ostrel::answered(std::move(token), start);
}

AgentRun AppModel::beginAgentStep(const std::string& name, const std::string& agent,
                                            std::optional<std::string> group) {
    checkpoint();
    AgentStepState& state = agentStepState(*this);
    if (++state.depth == 1 && state.outOfRange) state.outBefore = state.outOfRange();
    AgentRun run{name, agent, std::move(group), historyPosition(), false, {}};
    const auto i = indexOf(run.position);
    if (run.group && i && *i >= 1 && !agentSteps_.empty()) {
        const auto& newest = agentSteps_.back();
        const auto& h = history();
        run.merging = newest.group == run.group && newest.from == h[size_t(*i - 1)] && newest.to == h[size_t(*i)] &&
                      snapshot() == h[size_t(*i)];
    }
    run.before = snapshot();
    return run;
}

bool AppModel::finishAgentStep(const AgentRun& run) {
    Snapshot after = snapshot();
    if (auto field = after.nonFiniteField()) {
        rollBack(run.position);
        throw NonFiniteChange(*field);
    }
    if (const auto check = agentStepState(*this).outOfRange; check && !(after == run.before)) {
        std::string named;
        const std::vector<std::string> before = agentStepState(*this).outBefore;
        for (const std::string& field : check())
            if (std::find(before.begin(), before.end(), field) == before.end())
                named += (named.empty() ? "" : ", ") + field;
        if (!named.empty()) {
            rollBack(run.position);
            throw OutOfRangeChange(named);
        }
    }
    if (after == run.before) {
        closeAgentStep(*this, revision_, false);
        return false;
    }
    auto ends = endOneStep(run.merging ? run.position - 1 : run.position);
    if (!ends) {
        closeAgentStep(*this, revision_, false);
        return false;
    }
    if (run.merging) {
        agentSteps_.pop_back();
        std::erase_if(autoSteps_, [&](const AutoStep& a) { return a.to == run.before; });
    }
    agentSteps_.push_back(AgentStepEntry{ends->from, ends->to, run.group});
    if (agentSteps_.size() > kMaxAgentSteps)
        agentSteps_.erase(agentSteps_.begin(), agentSteps_.begin() + std::ptrdiff_t(agentSteps_.size() - kMaxAgentSteps));
    addAutoStep(AutoStep{ends->from, ends->to, run.agent + ": " + (run.merging ? *run.group : run.name)});
    closeAgentStep(*this, revision_, true);
    return true;
}

// Ends the step under way as taken back: a revision of its own, unless it
// had changed nothing (a form that refused), which leaves no trace.
void AppModel::rollBack(int64_t position) {
    const auto i = indexOf(position);
    const bool untouched =
        i && int64_t(history().size()) == *i + 1 && snapshot() == history()[size_t(*i)];
    closeAgentStep(*this, revision_, !untouched);
    if (!i) return;  // the history was replaced meanwhile: nothing of it to go back to
    if (int64_t(history().size()) > *i + 1) setHistory(Snapshots(history().begin(), history().begin() + *i + 1));
    setIndex(*i);
    const Snapshot& entry = history()[size_t(*i)];
    if (!(snapshot() == entry)) restore(entry);
}

bool AppModel::agentStep(const std::string& name, const std::string& agent, std::optional<std::string> group,
                         const std::function<void()>& change) {
    const AgentRun run = beginAgentStep(name, agent, std::move(group));
    try {
        change();
    } catch (...) {
        rollBack(run.position);
        throw;
    }
    return finishAgentStep(run);
}

ostrel::Task<bool> AppModel::agentStepAsync(std::string name, std::string agent, std::optional<std::string> group,
                                            AgentChange change) {
    const AgentRun run = beginAgentStep(name, agent, std::move(group));
    const ostrel::CancelToken window = tasks_.token();
    std::exception_ptr error;
    try {
        ostrel::Task<> changing = change();
        ostrel::Task<> kept = ostrel::keptBy(tasks_, std::move(changing), window);
        co_await std::move(kept);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        // A window that went takes nothing back: it is no longer touched.
        if (!window.isCancelled())
            rollBack(run.position);
        else
            closeAgentStep(*this, revision_, false);
        std::rethrow_exception(error);
    }
    co_return finishAgentStep(run);
}

std::string AppModel::agentUndo() {
    checkpoint();
    const int64_t i = historyIndex();
    if (i < 1) throw AgentStepError(AgentStepError::Kind::nothingToUndo);
    const auto& from = history()[size_t(i - 1)];
    const auto& to = history()[size_t(i)];
    const bool agents = std::any_of(agentSteps_.begin(), agentSteps_.end(),
                                    [&](const AgentStepEntry& e) { return e.from == from && e.to == to; });
    const std::string title = undoTitle();
    if (!agents) throw AgentStepError(AgentStepError::Kind::userEditedSince, title.substr(5));
    undo();
    return title;
}

std::string AppModel::agentRedo() {
    checkpoint();
    const int64_t i = historyIndex();
    if (i >= int64_t(history().size()) - 1) throw AgentStepError(AgentStepError::Kind::nothingToRedo);
    const auto& from = history()[size_t(i)];
    const auto& to = history()[size_t(i + 1)];
    const bool agents = std::any_of(agentSteps_.begin(), agentSteps_.end(),
                                    [&](const AgentStepEntry& e) { return e.from == from && e.to == to; });
    const std::string title = redoTitle();
    if (!agents) throw AgentStepError(AgentStepError::Kind::userEditedSince, title.substr(5));
    redo();
    return title;
}

void AppModel::sealAgentGroup() {
    if (!agentSteps_.empty()) agentSteps_.back().group.reset();
}

}  // namespace nimbalo
