// The Split command.
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

void AppModel::splitAtPlayhead() {
    if (canEdit()) {
        ostrel::EditList list = workingEdits();
        if (list.split(preview_->time())) {
            apply(list);
            return;
        }
        notify("Move the playhead inside a clip to split it (not on a cut or an end).");
        return;
    }
    if (preview_->isStill()) {
        notify("A screenshot has nothing to split. Split works on recordings and on audio clips.");
    } else {
        notify("Open a recording to split it.");
    }
}

}  // namespace nimbalo
