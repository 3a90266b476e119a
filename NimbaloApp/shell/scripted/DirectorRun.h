#pragma once
// The director run's own plan: one beat per recorded touch, each spanning
// from half a second after the touch before to half a second after the
// next, framing the control found within a quarter second of it.
#include <cstddef>
#include <vector>

#include "NimbaloApp/direction/BeatPlan.h"
#include "OstrelKit/simulator/SimulatorTree.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace nimbalo::ShotScript {

std::vector<PlannedBeat> touchPlan(const ostrel::TouchSet& touches, const std::vector<ostrel::TapTarget>& targets,
                                   double trimStart, double trimEnd);
// The keyframes of a move that get a snapshot: neither end, at most five.
std::vector<size_t> pictured(size_t keys);

}  // namespace nimbalo::ShotScript
