#pragma once
// The context menus of the timeline panel's rows and labels as data: a
// device label's, a device clip's, the cover row's and a card tile's.
#include <functional>
#include <vector>

#include "NimbaloApp/kit/MenuSpec.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/CardSettings.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace panelmenus {

// "Rename…" runs `rename`; the rest act on the row of `track`.
std::vector<MenuSpec> deviceLabel(Features& f, const ostrel::Uuid& track, std::function<void()> rename);
std::vector<MenuSpec> deviceClip(Features& f, const ostrel::Uuid& track);
std::vector<MenuSpec> cover(Features& f);
// "Edit …" runs `open`, what a click on the tile does.
std::vector<MenuSpec> cardTile(Features& f, ostrel::CardKind kind, std::function<void()> open);

}  // namespace panelmenus

}  // namespace nimbalo
