#pragma once
// Cutting a range or pauses out of a cut splits clips where it is told to,
// which can leave slivers shorter than the shortest clip every other edit
// keeps. They go, so that no clip is left that cannot be trimmed or seen.
#include "OstrelKit/timeline/EditList.h"

namespace nimbalo {

// Drops playing pieces shorter than their shortest length (EditSegment::shortestSource),
// keeping at least one piece.
void dropSlivers(ostrel::EditList& list);

}  // namespace nimbalo
