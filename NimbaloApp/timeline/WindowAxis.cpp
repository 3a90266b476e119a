#include "NimbaloApp/timeline/WindowAxis.h"

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/preview/IPreview.h"

namespace nimbalo {

AxisPreview::Watch previewWatch(ostrel::IPreview& preview, AppModel& model) {
    return watchValues({preview.bindableTime(), preview.bindableIsPlaying(), preview.bindableTrimStart(),
                        preview.bindableTrimEnd(), preview.bindableDuration(), model.bindableCards()});
}

AxisPreview windowAxis(AppModel& model) {
    // The preview lives as long as the model, which outlives the views on it.
    ostrel::IPreview& preview = model.preview();
    auto spans = watchValues(
        {preview.bindableTrimStart(), preview.bindableTrimEnd(), preview.bindableDuration(), model.bindableCards()});
    return AxisPreview(preview, previewWatch(preview, model), std::move(spans));
}

}  // namespace nimbalo
