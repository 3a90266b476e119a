#include "NimbaloApp/editing/hover/HoverPreviews.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

HoverPreviews::HoverPreviews(AppModel& model) : model_(model) {}

}  // namespace nimbalo
