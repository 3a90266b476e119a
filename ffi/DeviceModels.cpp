#include "ffi/DeviceModels.h"

#include <cstdio>
#include <string>

#include "engine/frames/FramePicture.h"
#include "ffi/ModelRegistry.h"
#include "engine/model/DeviceModel.h"

namespace ffi {

namespace {

using engine::model::DeviceModel;
using Registry = ModelRegistry<DeviceModel>;

ModelOutcome<DeviceModel> outcome(engine::model::ModelResult made) {
    if (!made) return {nullptr, made.error().text};
    return {std::make_shared<const DeviceModel>(std::move(made).value()), {}};
}

ModelOutcome<DeviceModel> model_from_bezel(uint32_t width, uint32_t height, std::span<const uint8_t> rgba,
                                           std::span<const float, 4> hole, float corner) {
    return outcome(DeviceModel::from_bezel(width, height, std::vector<uint8_t>(rgba.begin(), rgba.end()),
                                           {hole[0], hole[1], hole[2], hole[3]}, corner));
}

ModelOutcome<DeviceModel> model_from_file(const std::filesystem::path& file) {
    return outcome(DeviceModel::load(file));
}

ModelOutcome<engine::model::DeviceModel> frame_model(std::string_view id) {
    const auto parsed = engine::frames::parse_model_id(id);
    if (!parsed) return {};
    const engine::frames::FramePicture picture =
        engine::frames::draw(parsed->model, parsed->color, parsed->landscape);
    return model_from_bezel(picture.width, picture.height, picture.rgba, picture.hole,
                                     picture.corner);
}

void write_line(std::string_view text) {
    std::string line(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);  // one write keeps the line whole
}

Registry& registry() {
    static Registry store(ModelSources<engine::model::DeviceModel>{
        model_from_bezel, frame_model, model_from_file, write_line});
    return store;
}

}  // namespace

std::shared_ptr<const engine::model::DeviceModel> device_model(std::string_view id) {
    return registry().device_model(id);
}

void register_bezel(std::string_view id, uint32_t width, uint32_t height,
                    std::span<const uint8_t> rgba, std::span<const float> hole, float corner) {
    registry().register_bezel(id, width, height, rgba, hole, corner);
}

bool bezel_registered(std::string_view id) { return registry().bezel_registered(id); }

void set_device_model_folder(std::string_view path) {
    registry().set_folder(std::filesystem::path(path));
}

}  // namespace ffi
