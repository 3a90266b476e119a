#include "NimbaloApp/editing/scripted/CheckWrites.h"

#include <utility>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::CheckWrites {

void editAudio(AppModel& model, const std::function<void(ostrel::AudioSettings&)>& change) {
    ostrel::AudioSettings audio = model.audio();
    change(audio);
    model.setAudio(std::move(audio));
}

void editCrop(AppModel& model, const std::function<void(ostrel::CropSettings&)>& change) {
    ostrel::CropSettings crop = model.crop();
    change(crop);
    model.setCrop(std::move(crop));
}

void editCards(AppModel& model, const std::function<void(ostrel::CardSettings&)>& change) {
    ostrel::CardSettings cards = model.cards();
    change(cards);
    model.setCards(std::move(cards));
    model.pushTitles();
}

}  // namespace nimbalo::CheckWrites
