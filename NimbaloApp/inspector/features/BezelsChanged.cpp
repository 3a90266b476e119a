#include "NimbaloApp/inspector/features/BezelsChanged.h"

#include <vector>

namespace nimbalo {

BezelsChanged& BezelsChanged::shared() {
    static BezelsChanged notifier;
    return notifier;
}

std::shared_ptr<void> BezelsChanged::listen(std::function<void()> heard) {
    const int key = next_++;
    (*listeners_)[key] = std::move(heard);
    std::weak_ptr<std::map<int, std::function<void()>>> weak = listeners_;
    return std::shared_ptr<void>(nullptr, [weak, key](void*) {
        if (auto list = weak.lock()) list->erase(key);
    });
}

void BezelsChanged::post() {
    // A listener may stop listening (its picker rebuilt) while it is told.
    std::vector<int> keys;
    for (const auto& [key, heard] : *listeners_) keys.push_back(key);
    for (int key : keys) {
        const auto it = listeners_->find(key);
        if (it == listeners_->end()) continue;
        const auto heard = it->second;
        heard();
    }
}

}  // namespace nimbalo
