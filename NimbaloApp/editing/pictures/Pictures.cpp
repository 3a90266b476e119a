#include "NimbaloApp/editing/pictures/Pictures.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

Pictures::Pictures(AppModel& model) : model_(model) {}

}  // namespace nimbalo
