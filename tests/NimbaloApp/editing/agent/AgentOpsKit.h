#pragma once
// What the agent op tests share: a refusal as "CODE message", the state a
// refusal must leave alone, and an op run on the window as "Claude" asks it.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "AgentOpRun.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "NimbaloApp/editing/Features.h"
#include "OstrelKit/platform/Tasks.h"
#include "support/VirtualScheduler.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::test {

inline std::string refusalText(const std::function<void()>& f) {
    try {
        f();
    } catch (const Refusal& r) {
        return r.code() + " " + r.message();
    }
    return "none";
}

// The history and revision of a model, to compare around a refused request.
struct Untouched {
    size_t steps;
    int64_t index;
    int64_t revision;
    explicit Untouched(const AppModel& m) : steps(m.history().size()), index(m.historyIndex()), revision(m.revision()) {}
    bool operator==(const Untouched&) const = default;
};

// An op's task kept by the window, and its answer or error once it has one.
template <class Op>
std::shared_ptr<OpAnswer> started(Op op, Features& window, nlohmann::json args) {
    return startOp(window.model, op(window, std::move(args), "Claude"));
}

// Runs an op's task to its answer, moving `clock` on by `seconds` for its waits.
template <class Op>
nlohmann::json ranOp(Op op, Features& window, fakes::VirtualScheduler& clock, nlohmann::json args,
                     double seconds = 1.0) {
    const auto s = started(op, window, std::move(args));
    clock.advance(seconds);
    if (s->error) std::rethrow_exception(s->error);
    return s->reply.value_or(nlohmann::json());
}

}  // namespace nimbalo::test
