// Small call-throughs for operations whose full forms live with other parts
// of the model (device frames and whether the window can be cut).
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

bool AppModel::canEdit() const {
    const auto& f = footage();
    if (!f || !f->first() || faces_.query->isStill()) return false;
    return sourceDuration() > 0;
}

ostrel::EditList AppModel::workingEdits() const {
    return edits().value_or(ostrel::EditList::identity(sourceDuration()));
}

}  // namespace nimbalo
