#pragma once
// The demonstration movie run's two halves: the opening with its checks and
// set-ups, and the review, polish, share and export that follow them.
#include <string>
#include <vector>

#include "NimbaloApp/shell/scripted/ShotRun.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo::ShotScript {

// "1.0–1.8": an item's start and end.
std::string spanText(double start, double duration);
std::string truthText(bool value);
// The texts of titles as a printed list.
std::vector<std::string> textsOf(const std::vector<ostrel::Title>& titles);

// The moments and suggestions, their acceptance, the batch of one preset
// into NIMBALO_OUT and the share mode.
ostrel::Task<> movieShareSetUp(ShotRun& run);
// The review, the polish and what follows it, from the polish set-up on.
ostrel::Task<> moviePolish(ShotRun& run);
// With KESTRUNE_HOLD_WATCH set, says on standard error how long the
// interface thread was held at most since the run began.
void reportHolds(ShotRun& run);
// The batch export to its end, then the exported line and the run's end.
ostrel::Task<> movieExport(ShotRun& run);

}  // namespace nimbalo::ShotScript
