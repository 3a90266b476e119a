#pragma once
// The process-wide store of device models by id: built-in frames
// ("frame:..."), registered frame pictures ("bezel:...") and model files in
// the model folder (any other name + ".glb"). Outcomes are remembered, so a
// frame is drawn and a file read once per id until the folder changes.
//
// Locks: `models_` (the store) and `folder_` (the model folder). The folder
// lock is taken alone or inside the store lock, never the other way round.
// Slow work (drawing a frame, reading a file, building a model) runs with no
// lock held: a lookup of another id never waits for it, a lookup of the same
// id waits for that one result.
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/model/DeviceModel.h"
#include <vector>

#include "ffi/RenderErrors.h"

namespace ffi {

template <class Model>
using ModelPtr = std::shared_ptr<const Model>;

// A model, or the text of why none could be made.
template <class Model>
struct ModelOutcome {
    ModelPtr<Model> model;
    std::string error;
};

template <class Model>
struct ModelSources {
    // A flat model of a frame picture (hole: left, top, width, height in pixels).
    std::function<ModelOutcome<Model>(uint32_t width, uint32_t height,
                                      std::span<const uint8_t> rgba, std::span<const float, 4> hole,
                                      float corner)>
        from_bezel;
    // The model of a built-in frame id; no model when the id does not parse.
    std::function<ModelOutcome<Model>(std::string_view frame_id)> frame;
    // A model read from a file; the error text names the file.
    std::function<ModelOutcome<Model>(const std::filesystem::path& file)> load;
    // Writes one diagnostic line (without its line break).
    std::function<void(std::string_view line)> diagnostic;
};

template <class Model>
class ModelRegistry {
public:
    explicit ModelRegistry(ModelSources<Model> sources) : sources_(std::move(sources)) {}

    // The shared model for an id, or none; never fails. A failure's reason
    // goes out as one "[device-model] " line.
    ModelPtr<Model> device_model(std::string_view id);

    // Stores the model of a frame picture as "bezel:" + id, replacing an
    // earlier one. Throws RenderError InvalidInput; a refusal stores nothing.
    void register_bezel(std::string_view id, uint32_t width, uint32_t height,
                        std::span<const uint8_t> rgba, std::span<const float> hole, float corner);

    bool bezel_registered(std::string_view id);

    // Replaces the folder and forgets every model read from a folder, and every
    // failure to read one; registered pictures and built-in frames stay.
    void set_folder(const std::filesystem::path& folder);

private:
    struct Pending {
        std::promise<ModelPtr<Model>> promise;
        std::shared_future<ModelPtr<Model>> result = promise.get_future().share();
    };
    using Entry = std::variant<ModelPtr<Model>, std::shared_ptr<Pending>>;
    using Store = std::map<std::string, Entry, std::less<>>;

    Store& store() {  // made on first use; the store lock is held
        if (!models_) models_.emplace();
        return *models_;
    }
    void say(std::string_view text) {
        if (sources_.diagnostic) sources_.diagnostic(std::string("[device-model] ").append(text));
    }
    ModelPtr<Model> make(const std::string& id, const std::optional<std::filesystem::path>& folder);

    ModelSources<Model> sources_;
    std::mutex models_mutex_;
    std::optional<Store> models_;
    std::mutex folder_mutex_;
    std::optional<std::filesystem::path> folder_;
};

// Why a frame picture cannot become a model, or nothing when it can: no
// pixels or not width x height x 4 bytes, or a hole (left, top, width,
// height) that does not lie inside the picture or is under 2 x 2 pixels.
std::optional<std::string> bezel_refusal(uint32_t width, uint32_t height, uint64_t byte_count,
                                         std::span<const float, 4> hole);

namespace model_ids {

inline constexpr std::string_view kBezel = "bezel:";
inline constexpr std::string_view kFrame = "frame:";

// A bare name must stay a file name inside the model folder.
inline bool is_file_name(std::string_view name) { return engine::model::is_model_name(name); }

}  // namespace model_ids

template <class Model>
ModelPtr<Model> ModelRegistry<Model>::device_model(std::string_view id) {
    if (id.empty()) return nullptr;
    std::unique_lock lock(models_mutex_);
    Store& models = store();
    if (auto it = models.find(id); it != models.end()) {
        if (auto* model = std::get_if<ModelPtr<Model>>(&it->second)) return *model;
        auto pending = std::get<std::shared_ptr<Pending>>(it->second);
        lock.unlock();
        return pending->result.get();
    }
    if (id.starts_with(model_ids::kBezel)) {
        lock.unlock();  // not remembered: a later registration is found
        say(std::string(id) + " isn't registered");
        return nullptr;
    }
    const std::string key(id);
    auto pending = std::make_shared<Pending>();
    models.emplace(key, pending);
    std::optional<std::filesystem::path> folder;
    if (!id.starts_with(model_ids::kFrame)) {
        std::lock_guard folder_lock(folder_mutex_);
        folder = folder_;
    }
    lock.unlock();

    ModelPtr<Model> model;
    try {
        model = make(key, folder);
    } catch (...) {
        lock.lock();
        if (auto it = models.find(key); it != models.end() && it->second == Entry(pending))
            models.erase(it);
        lock.unlock();
        pending->promise.set_exception(std::current_exception());
        throw;
    }
    lock.lock();
    // A folder change during the load has dropped the entry: hand the model
    // out, but do not remember what the old folder held.
    if (auto it = models.find(key); it != models.end() && it->second == Entry(pending))
        it->second = model;
    lock.unlock();
    pending->promise.set_value(model);
    return model;
}

template <class Model>
ModelPtr<Model> ModelRegistry<Model>::make(const std::string& id,
                                           const std::optional<std::filesystem::path>& folder) {
    if (id.starts_with(model_ids::kFrame)) {
        ModelOutcome<Model> made = sources_.frame(id);
        if (!made.model) say("no frame " + id);
        return made.model;
    }
    if (!folder) {
        say("no folder set; can't load " + id);
        return nullptr;
    }
    if (!model_ids::is_file_name(id)) {
        say(id + " isn't a file name in the model folder");
        return nullptr;
    }
    ModelOutcome<Model> loaded = sources_.load(*folder / (id + ".glb"));
    if (!loaded.model) say(loaded.error);
    return loaded.model;
}

template <class Model>
void ModelRegistry<Model>::register_bezel(std::string_view id, uint32_t width, uint32_t height,
                                          std::span<const uint8_t> rgba,
                                          std::span<const float> hole, float corner) {
    if (hole.size() != 4) throw errors::bezel_hole_count(id, hole.size());
    if (auto refusal = bezel_refusal(width, height, rgba.size(), hole.first<4>())) {
        throw errors::bezel_refused(*refusal);
    }
    ModelOutcome<Model> made = sources_.from_bezel(width, height, rgba, hole.first<4>(), corner);
    if (!made.model) throw errors::bezel_refused(made.error);
    std::lock_guard lock(models_mutex_);
    store().insert_or_assign(std::string(model_ids::kBezel).append(id), std::move(made.model));
}

template <class Model>
bool ModelRegistry<Model>::bezel_registered(std::string_view id) {
    std::lock_guard lock(models_mutex_);
    if (!models_) return false;
    auto it = models_->find(std::string(model_ids::kBezel).append(id));
    if (it == models_->end()) return false;
    auto* model = std::get_if<ModelPtr<Model>>(&it->second);
    return model && *model;
}

template <class Model>
void ModelRegistry<Model>::set_folder(const std::filesystem::path& folder) {
    {
        std::lock_guard folder_lock(folder_mutex_);
        folder_ = folder;
    }
    std::lock_guard lock(models_mutex_);
    if (!models_) return;
    std::erase_if(*models_, [](const auto& entry) {
        const std::string& id = entry.first;
        return !id.starts_with(model_ids::kBezel) && !id.starts_with(model_ids::kFrame);
    });
}

}  // namespace ffi
