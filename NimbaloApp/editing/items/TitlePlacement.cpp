#include "NimbaloApp/editing/items/TitlePlacement.h"

#include <algorithm>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::TitlePlacement {

namespace {

template <class Change>
void placeTitle(AppModel& model, const ostrel::Uuid& id, Change change) {
    auto titles = model.titles();
    const auto it = std::find_if(titles.begin(), titles.end(), [&](const ostrel::Title& t) { return t.id == id; });
    if (it == titles.end()) return;
    change(*it);
    model.setTitles(titles);  // pushes the titles
}

}  // namespace

void setX(AppModel& model, const ostrel::Uuid& id, float x) {
    placeTitle(model, id, [x](ostrel::Title& t) { t.x = x; });
}

void setY(AppModel& model, const ostrel::Uuid& id, float y) {
    placeTitle(model, id, [y](ostrel::Title& t) { t.y = y; });
}

void nudge(AppModel& model, const ostrel::Uuid& id, float dx, float dy) {
    placeTitle(model, id, [dx](ostrel::Title& t) { t.x = std::min(1.0f, std::max(0.0f, t.x + dx)); });
    placeTitle(model, id, [dy](ostrel::Title& t) { t.y = std::min(1.0f, std::max(0.0f, t.y + dy)); });
}

}  // namespace nimbalo::TitlePlacement
