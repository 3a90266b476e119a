#pragma once
// What the list-style agent edits share: the sub-op they name and the lane
// that guards it, and the targets among their items. The features apply the
// changes by id inside the step (refusing a locked lane themselves), so an
// item the user changed meanwhile keeps the rest.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "NimbaloApp/editing/agent/AgentArgs.h"

namespace nimbalo::AgentArgs {

// The sub-op "op" names as the tool declares it (list when absent); any
// other, a misspelt one too, is refused first when the user locked `lane`:
// the lock is what the agent has to hear before it mends its arguments, and
// a callout's screen is not read for a row that can't take it.
template <class Op>
Op listEditOp(const AppModel& model, const ostrel::json::Value& args, ostrel::TrackLane lane) {
    const std::optional<Op> op = subOp<Op>(args);
    if (op != Op::list) accepted(laneOpen(model, lane));
    if (!op) throw unknownSubOp<Op>();
    return *op;
}

// The distinct items a request names ("id" or "ids"), in the list's order.
template <class T>
std::vector<T> namedItems(const ostrel::json::Value& args, const std::vector<T>& items) {
    std::vector<ostrel::Uuid> ids;
    for (const T& item : items) ids.push_back(item.id);
    const auto asked = targets(args, ids);
    const std::set<ostrel::Uuid> wanted(asked.begin(), asked.end());
    std::vector<T> out;
    for (const T& item : items)
        if (wanted.count(item.id)) out.push_back(item);
    return out;
}

}  // namespace nimbalo::AgentArgs
