#include "NimbaloApp/inspector/scene/VideoPageRules.h"

#include <functional>
#include <memory>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/editing/items/AudioWrites.h"
#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Defaults.h"

namespace nimbalo {

namespace {

Binding<int>::Watch audioWatch(AppModel& model) {
    AppModel* m = &model;
    return [m](std::function<void()> changed) -> std::shared_ptr<void> {
        auto watches = std::make_shared<Watches>();
        watches->on(m->bindableAudio(), changed);
        return watches;
    };
}

}  // namespace

VideoPageRules::VideoPageRules(Features& features, std::optional<int64_t> index)
    : features_(features), model_(features.model), index_(index) {}

bool VideoPageRules::autoBlurEnabled() const { return !features_.scans.scanningPrivacy(); }

bool VideoPageRules::showsAudio() const { return model_.query().hasRecordingAudio(); }

bool VideoPageRules::showsDelete() const { return index_.has_value() && features_.clips.canDeleteClip(); }

void VideoPageRules::deleteClip() {
    model_.setSelectedClip(index_);
    refused(model_, features_.clips.deleteClipAtPlayhead());
}

Binding<bool> VideoPageRules::storedFlag(Defaults* settings, const std::string& key) {
    if (!settings) {
        auto own = std::make_shared<bool>(false);
        // Each watch lasts as long as the handle it returned.
        using Heard = std::vector<std::weak_ptr<std::function<void()>>>;
        auto heard = std::make_shared<Heard>();
        return Binding<bool>([own] { return *own; },
                             [own, heard](const bool& v) {
                                 if (*own == v) return;
                                 *own = v;
                                 for (const auto& w : Heard(*heard))
                                     if (auto f = w.lock()) (*f)();
                             },
                             [heard](std::function<void()> changed) -> std::shared_ptr<void> {
                                 auto handle = std::make_shared<std::function<void()>>(std::move(changed));
                                 heard->push_back(handle);
                                 return handle;
                             });
    }
    return Binding<bool>(
        [settings, key] {
            const auto v = settings->object(key);
            return v && v->typeId() == QMetaType::Bool && v->toBool();
        },
        [settings, key](const bool& v) { settings->set(key, v); },
        [settings, key](std::function<void()> changed) { return settings->watch(key, std::move(changed)); });
}

Binding<bool> VideoPageRules::mute() const {
    AppModel* m = &model_;
    return Binding<bool>([m] { return m->audio().recordingVolume == 0; },
                         [m](const bool& muted) {
                             AudioWrites::setSetting(*m, &ostrel::AudioSettings::recordingVolume, muted ? 0.0f : 1.0f);
                         },
                         audioWatch(model_));
}

Binding<float> VideoPageRules::volume() const {
    AppModel* m = &model_;
    return Binding<float>([m] { return m->audio().recordingVolume; },
                          [m](const float& v) { AudioWrites::setSetting(*m, &ostrel::AudioSettings::recordingVolume, v); },
                          audioWatch(model_));
}

}  // namespace nimbalo
