#pragma once
// The waits of scenarios that export: for the running export past a share of
// its work, and for its end. Each is bounded by the run's long-work bound.
#include "NimbaloApp/shell/scripted/ShotRun.h"

namespace nimbalo::ShotScript {

// Until the export runs past `above`, is done or failed, or is idle after
// it began (stopped) or never began within 2 s; false once the run timed out.
ostrel::Task<bool> exportPast(ShotRun& run, double above);
// Until the export no longer runs; false once the run timed out.
ostrel::Task<bool> exportEnded(ShotRun& run);

}  // namespace nimbalo::ShotScript
