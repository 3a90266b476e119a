// Small call-throughs for operations whose full forms live with other parts
// of the model (touches on output time, summaries and thumbnails, device
// frames, cutting, snapping, timeline notices).
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Defaults.h"

namespace nimbalo {

ostrel::TouchSet AppModel::editedTouches() const { return touches(); }

void AppModel::updateSummary() {}

void AppModel::refreshThumbnails() {}

void AppModel::pickBezel() {}

bool AppModel::canEdit() const {
    const auto& f = footage();
    if (!f || !f->first() || preview_->isStill()) return false;
    return sourceDuration() > 0;
}

ostrel::EditList AppModel::workingEdits() const {
    return edits().value_or(ostrel::EditList::identity(sourceDuration()));
}

void AppModel::toggleSnapping() {
    setSnapping(!snapping());
    if (loadDefaults) loadDefaults->set("timelineSnapping", snapping());
}

}  // namespace nimbalo
