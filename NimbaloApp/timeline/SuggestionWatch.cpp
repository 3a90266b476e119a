#include "NimbaloApp/timeline/SuggestionWatch.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

AxisPreview::Watch suggestionsWatch(Features& features, AxisPreview& preview) {
    AppModel& m = features.model;
    return watchAll({[&preview](std::function<void()> changed) { return preview.watchSpans(std::move(changed)); },
                     watchValues({m.bindableShots(), m.bindableTouches(), m.bindableEdits(), m.bindableFootage(),
                                  m.window().bindableDismissedSuggestions(), features.scans.bindableDetectingTaps()})});
}

}  // namespace nimbalo
