#pragma once
// What the agent op tests share: a refusal as "CODE message", and the state
// a refusal must leave alone.
#include <functional>
#include <string>

#include "NimbaloApp/editing/agent/Refusal.h"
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

}  // namespace nimbalo::test
