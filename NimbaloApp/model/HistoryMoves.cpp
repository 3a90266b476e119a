#include "NimbaloApp/model/HistoryMoves.h"

#include <map>
#include <vector>

namespace nimbalo::HistoryMoves {

namespace {

std::map<const AppModel*, std::vector<std::function<void()>>>& historyMoveSteps() {
    static std::map<const AppModel*, std::vector<std::function<void()>>> table;
    return table;
}

}  // namespace

void onUndoOrRedo(const AppModel& model, std::function<void()> step) {
    historyMoveSteps()[&model].push_back(std::move(step));
}

void undoneOrRedone(const AppModel& model) {
    const auto found = historyMoveSteps().find(&model);
    if (found == historyMoveSteps().end()) return;
    // A step may add another; the copy runs those of now.
    const auto steps = found->second;
    for (const auto& step : steps) step();
}

void forget(const AppModel& model) { historyMoveSteps().erase(&model); }

}  // namespace nimbalo::HistoryMoves
