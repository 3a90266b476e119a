#pragma once
// Steps a window's features run once an undo or redo has moved its history
// (what an automatic edit's banner told of is then no longer what shows),
// kept beside the model and forgotten with its hooks. Interface thread only.
#include <functional>

namespace nimbalo {

class AppModel;

namespace HistoryMoves {

void onUndoOrRedo(const AppModel& model, std::function<void()> step);
// Runs the steps of `model`; the model calls it after each undo and redo.
void undoneOrRedone(const AppModel& model);
void forget(const AppModel& model);

}  // namespace HistoryMoves

}  // namespace nimbalo
