#include "NimbaloApp/timeline/WindowAxis.h"

#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

AxisPreview::Watch previewWatch(ostrel::PreviewWatch& preview, AppModel& model) {
    return watchValues({preview.bindableTime(), preview.bindableIsPlaying(), preview.bindableTrimStart(),
                        preview.bindableTrimEnd(), preview.bindableDuration(), model.bindableCards()});
}

AxisPreview windowAxis(Features& features) {
    AppModel& model = features.model;
    // The preview lives as long as the model, which outlives the views on it.
    ostrel::PreviewWatch& preview = model.watch();
    auto spans = watchValues(
        {preview.bindableTrimStart(), preview.bindableTrimEnd(), preview.bindableDuration(), model.bindableCards()});
    auto moveTrim = [&features](std::optional<double> start, std::optional<double> end) {
        refused(features.model, features.clips.moveTrimBound(start, end));
    };
    return AxisPreview(AxisFaces{model.query(), model.transport(), model.readBack(), std::move(moveTrim)},
                       previewWatch(preview, model), std::move(spans));
}

}  // namespace nimbalo
