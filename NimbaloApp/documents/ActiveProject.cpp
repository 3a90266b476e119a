#include "NimbaloApp/documents/ActiveProject.h"

namespace nimbalo {

ActiveProject& ActiveProject::shared() {
    static ActiveProject instance;
    return instance;
}

void ActiveProject::becameMain(const std::shared_ptr<AppModel>& model) {
    // Observers hear only of a real change.
    if (model_.value() != model) model_.setValue(model);
    last_ = model;
}

void ActiveProject::closed(const AppModel* model) {
    if (model_.value().get() == model) model_.setValue(nullptr);
    if (last_.lock().get() == model) last_.reset();
}

}  // namespace nimbalo
