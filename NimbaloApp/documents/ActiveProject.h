#pragma once
// Which project the user works in: the model of the main project window, for
// the views and commands that act on the current project, and the model whose
// window was main most recently, whose look a new project takes.
// Interface thread only.
#include <QProperty>
#include <memory>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

class ActiveProject {
public:
    static ActiveProject& shared();

    // Held until its project closes, also while another kind of window is main.
    std::shared_ptr<AppModel> model() const { return model_.value(); }
    QBindable<std::shared_ptr<AppModel>> bindableModel() { return QBindable<std::shared_ptr<AppModel>>(&model_); }
    // Empties itself when the model goes away.
    std::shared_ptr<AppModel> last() const { return last_.lock(); }

    void becameMain(const std::shared_ptr<AppModel>& model);
    void closed(const AppModel* model);

private:
    QProperty<std::shared_ptr<AppModel>> model_;
    std::weak_ptr<AppModel> last_;
};

}  // namespace nimbalo
