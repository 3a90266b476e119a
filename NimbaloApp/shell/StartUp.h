#pragma once
// What a project window's content starts once per model when first shown:
// the scripted run, when one was asked for. The mark lives on the model, so
// content built again for the same model starts nothing.
#include <functional>

namespace nimbalo {

struct Features;

// Starts a scripted run of a window's model (none asked for: does nothing).
using ScriptedRun = std::function<void(Features& window)>;

// Runs `run` unless this model has started up before; true when it ran now.
bool startUpOnce(Features& window, const ScriptedRun& run);

}  // namespace nimbalo
