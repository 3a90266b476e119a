#pragma once
// What the tray's look and template pictures are made of in the editor: the
// saved looks, then the built-in ones, and every template over the built-in
// looks it names.
#include <vector>

#include "NimbaloApp/model/LookPictures.h"
#include "NimbaloApp/model/Look.h"

namespace nimbalo {

// `saved` (the user's looks, as the tray shows them) first, then Look::all().
std::vector<LookPicture> lookPictures(const std::vector<Look>& saved);

// One per Template::all(), in order.
std::vector<TemplatePicture> templatePictures();

}  // namespace nimbalo
