#pragma once
// The review itself: every problem of a composed video that needs no
// pictures, in the canvas shape (while it is exported) and in each further
// export shape, sorted by start, then by kind name. Pure and synchronous;
// the application appends its contrast and close-up issues after these.
#include <vector>

#include "OstrelKit/analysis/ReviewMeasures.h"

namespace ostrel::Review {

std::vector<ReviewIssue> check(const ReviewInput& input, const Measures& measures);

}  // namespace ostrel::Review
