#include "NimbaloApp/editing/recording/Recording.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

Recording::Recording(AppModel& model) : model_(model) {}

}  // namespace nimbalo
