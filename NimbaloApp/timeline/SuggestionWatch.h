#pragma once
// Everything the suggested zooms are worked out from, as one watch: the
// camera moves, touches, cut, footage and dismissed keys of the model, the
// end of a tap scan (which brings the screen changes), and the preview's
// trim and cards.
#include "NimbaloApp/timeline/AxisPreview.h"

namespace nimbalo {

struct Features;

AxisPreview::Watch suggestionsWatch(Features& features, AxisPreview& preview);

}  // namespace nimbalo
