#pragma once
// Seconds as the application shows a time: minutes, a colon, seconds with two
// decimals ("1:15.50"), the same under every locale. Negative and NaN show as 0.
#include "OstrelKit/platform/NumText.h"

namespace nimbalo {

using ostrel::NumText::formatTime;

}  // namespace nimbalo
