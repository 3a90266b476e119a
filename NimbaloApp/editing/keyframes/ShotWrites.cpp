#include "NimbaloApp/editing/keyframes/ShotWrites.h"

#include <algorithm>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::ShotWrites {

bool changeAt(AppModel& model, size_t index, const Edit& edit) {
    auto shots = model.shots();
    if (index >= shots.size() || !edit(shots[index])) return false;
    model.setShots(shots);
    return true;
}

bool change(AppModel& model, const ostrel::Uuid& shot, const Edit& edit) {
    const auto& shots = model.shots();
    const auto it = std::find_if(shots.begin(), shots.end(), [&](const auto& s) { return s.id == shot; });
    if (it == shots.end()) return false;
    return changeAt(model, size_t(it - shots.begin()), edit);
}

}  // namespace nimbalo::ShotWrites
