#include "NimbaloApp/editing/loading/Loading.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

Loading::Loading(AppModel& model) : model_(model) {}

}  // namespace nimbalo
