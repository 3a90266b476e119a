#pragma once
// A scripted run: with NIMBALO_SHOTS set, one scenario chosen by further
// NIMBALO_ variables plays through a window's real model, preview and
// export, saving PNG snapshots into that folder, printing one check line per
// step and then quitting the application.
#include "NimbaloApp/shell/scripted/ShotRun.h"

namespace nimbalo::ShotScript {

// The whole run: nothing unless NIMBALO_SHOTS is set in `env`; else the
// output folder, the window's size, the dispatch's first steps and the
// scenario. Ends once the scenario ended (most end by quitting).
ostrel::Task<> runIfRequested(Features& window, ShotEnv env, ShotPorts ports);

// Starts the run the process's environment asks for, kept by the window's
// tasks so that it goes with the window. Nothing without NIMBALO_SHOTS.
void start(Features& window, ShotPorts ports);

}  // namespace nimbalo::ShotScript
