// The choices that outlive a window, kept in the user's settings and shared
// by every window that opens later: where the window finds them, and the
// timeline's snapping.
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Defaults.h"

namespace nimbalo {

Defaults* AppModel::settingsStore() const {
    if (defaults_) return defaults_;
    return settingsFallback_ ? settingsFallback_() : nullptr;
}

void AppModel::setSettingsFallback(std::function<Defaults*()> fallback) { settingsFallback_ = std::move(fallback); }

void AppModel::toggleSnapping() {
    window().setSnapping(!window().snapping());
    notify(window().snapping() ? "Snapping on" : "Snapping off: drags go exactly where you let go");
}

}  // namespace nimbalo
