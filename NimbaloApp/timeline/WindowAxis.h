#pragma once
// The time axis of a window: its model's preview seen as an AxisPreview,
// watching the preview's playhead, play state, trim and length and the
// model's cards (whose lengths move display and output times); a trim drag
// goes through the cut's feature.
#include "NimbaloApp/timeline/AxisPreview.h"

namespace nimbalo {

class AppModel;
struct Features;

AxisPreview::Watch previewWatch(ostrel::PreviewWatch& preview, AppModel& model);
AxisPreview windowAxis(Features& features);

}  // namespace nimbalo
