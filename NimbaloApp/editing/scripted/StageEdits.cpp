#include "NimbaloApp/editing/scripted/StageEdits.h"

#include <utility>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::ScriptedEdits {

void editCards(AppModel& model, const std::function<void(ostrel::CardSettings&)>& change) {
    ostrel::CardSettings cards = model.cards();
    change(cards);
    model.setCards(std::move(cards));
    model.pushTitles();
}

void setColor1(AppModel& model, const ModelColor& color) { model.setColor1(color); }

}  // namespace nimbalo::ScriptedEdits
