#pragma once
// What the agent op tests share: a refusal as "CODE message", and the state
// a refusal must leave alone.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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
struct Started {
    std::optional<nlohmann::json> out;
    std::exception_ptr error;
    bool ended() const { return out || error; }
};

template <class Op>
std::shared_ptr<Started> started(Op op, Features& window, nlohmann::json args) {
    auto s = std::make_shared<Started>();
    auto task = [](Op o, Features& f, nlohmann::json a, std::shared_ptr<Started> r) -> ostrel::Task<> {
        try {
            r->out = co_await o(f, std::move(a), "Claude");
        } catch (...) {
            r->error = std::current_exception();
        }
    }(op, window, std::move(args), s);
    window.model.tasks().keep(std::move(task));
    return s;
}

// Runs an op's task to its answer, moving `clock` on by `seconds` for its waits.
template <class Op>
nlohmann::json ranOp(Op op, Features& window, fakes::VirtualScheduler& clock, nlohmann::json args,
                     double seconds = 1.0) {
    const auto s = started(op, window, std::move(args));
    clock.advance(seconds);
    if (s->error) std::rethrow_exception(s->error);
    return s->out.value_or(nlohmann::json());
}

}  // namespace nimbalo::test
