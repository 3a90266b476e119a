#pragma once
// A device whose geometry comes from outside the procedural builders: a model
// file from the device-model folder, or a flat frame picture with its screen
// hole. Built once, then only read; shared by every renderer that shows it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry/Mesh.h"
#include "engine/geometry/PhoneDims.h"
#include "engine/util/Result.h"

namespace engine::model {

enum class ModelErrorKind : uint8_t {
    unreadable_file,
    file_too_large,
    bad_name,
    not_gltf,
    no_scene,
    no_normals,
    count_mismatch,
    index_past_end,
    too_many_vertices,
    no_screen,
    no_body,
    screen_not_front,
    flat_body,
    not_finite,
    bad_picture_size,
    bad_hole,
    picture_too_wide,
};

// Why no model could be built: its kind and the whole sentence the caller prints.
struct ModelError {
    ModelErrorKind kind = ModelErrorKind::not_gltf;
    std::string text;
    friend bool operator==(const ModelError&, const ModelError&) = default;
};

// Signed distances (model units, negative inside) from a grid of cells to a
// picture's silhouette, row-major from the top row.
struct Outline {
    std::vector<float> values;
    std::array<float, 4> rect{};  // left, bottom, right, top in model units
    uint32_t width = 0;
    uint32_t height = 0;
    friend bool operator==(const Outline&, const Outline&) = default;
};

// The frame picture of a flat model.
struct BezelPicture {
    std::vector<uint8_t> rgba;    // width x height x 4, rows from the top, as given
    Outline outline;
    std::array<float, 4> rect{};  // left, bottom, right, top in model units
    std::array<uint32_t, 2> size{};
    float depth = 0;              // z of the picture's plane
    friend bool operator==(const BezelPicture&, const BezelPicture&) = default;
};

struct DeviceModel;
using ModelResult = Result<DeviceModel, ModelError>;

struct DeviceModel {
    mesh::Mesh body;
    mesh::Mesh screen;
    std::optional<BezelPicture> picture;  // only for a model made from a frame picture
    mesh::PhoneDims dims;
    float screen_aspect = 1;
    friend bool operator==(const DeviceModel&, const DeviceModel&) = default;

    // Reads the whole file (regular files up to MAX_FILE_BYTES) and builds it with from_glb.
    static ModelResult load(const std::filesystem::path& path);
    // Loads `name` + ".glb" from `folder`; a name that is not one plain file
    // name (a path, "..", an absolute path) is refused before anything is read.
    static ModelResult load_named(const std::filesystem::path& folder, std::string_view name);
    // A binary glTF 2.0 file (or glTF JSON) held in memory. Reads no other file.
    static ModelResult from_glb(std::span<const uint8_t> bytes);
    // A flat device of a frame picture; hole: x, y, width, height in pixels.
    static ModelResult from_bezel(uint32_t width, uint32_t height, std::vector<uint8_t> rgba,
                                  std::array<float, 4> hole, float corner);
};

// Model files are read whole; anything larger is refused before reading.
inline constexpr uint64_t MAX_FILE_BYTES = uint64_t{256} << 20;
// A model whose body or screen would need more vertices (nodes may share one
// mesh many times over) is refused rather than built.
inline constexpr size_t MAX_VERTICES = size_t{1} << 23;
// Frame pictures at most this many times as wide as tall; the outline grid
// grows with the width and would otherwise reach billions of cells.
inline constexpr float MAX_PICTURE_ASPECT = 40;

// True when `name` is a plain file name directly inside a folder: not empty,
// no "/", ":" or control characters, and no leading "." (so never "." or "..").
bool is_model_name(std::string_view name);

}  // namespace engine::model
