#pragma once
// The bands short-video platforms draw their own interface over, as
// fractions of the frame height: tall shapes (portrait and social) 10 % at
// the top and 20 % at the bottom, every other shape 6 % and 8 %.
#include <string>

#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo::SafeZones {

struct Band {
    double fraction = 0;
    std::string label;
    bool operator==(const Band&) const = default;
};

struct Bands {
    Band top;
    Band bottom;
    bool operator==(const Bands&) const = default;
};

Bands bands(ostrel::OutputAspect aspect);

}  // namespace nimbalo::SafeZones
