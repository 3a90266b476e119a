#pragma once
// The review's measures answered by the overlay renderers: title boxes by the
// title renderer, caption bands from the caption layers, label places by the
// callout renderer. Text needs a QGuiApplication.
#include "OstrelKit/analysis/ReviewMeasures.h"

namespace ostrel::Review {

// It remembers the label sizes and caption places it has measured (caption
// layers come back without their pixels), so checks that share one set ask
// the renderers once per label, track and frame. Safe to share between
// threads; a window can keep one for its reviews.
Measures renderers();

}  // namespace ostrel::Review
