#pragma once
// A glTF 2.0 reader for device models: binary glTF (or glTF JSON) held in
// memory, validated as a whole before anything is read from it. Only the
// parts a device model uses are kept: scenes, nodes with their transforms,
// meshes, triangle primitives and the three material values.
//
// Buffer data comes only from the binary chunk. A buffer with a URI (a file
// beside the model, a web address, even inline data) gets no data, so its
// accessors cannot be read; nothing outside the given bytes is ever opened.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/util/Result.h"

namespace engine::model::gltf {

using mesh::Vec2;
using mesh::Vec3;

// Column-major 4 x 4.
using Mat4 = std::array<float, 16>;
inline constexpr Mat4 IDENTITY{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

inline constexpr uint32_t MODE_TRIANGLES = 4;

struct Scene {
    std::vector<uint32_t> nodes;
};

struct Node {
    std::optional<std::string> name;
    std::optional<uint32_t> mesh;
    std::vector<uint32_t> children;
    Mat4 local = IDENTITY;  // its matrix, or translation x rotation x scale
};

struct Primitive {
    uint32_t mode = MODE_TRIANGLES;
    std::optional<uint32_t> material;
    std::optional<uint32_t> position, normal, texcoord0, indices;  // accessors
};

struct Mesh {
    std::optional<std::string> name;
    std::vector<Primitive> primitives;
};

struct Material {
    std::optional<std::string> name;
    std::array<float, 4> base_color{1, 1, 1, 1};
    float metallic = 1;
    float roughness = 1;
};

class Document {
public:
    // The error text says what is wrong, without a prefix. The document keeps
    // views into `bytes`, which must outlive it.
    static Result<Document, std::string> parse(std::span<const uint8_t> bytes);

    std::optional<uint32_t> default_scene;
    std::vector<Scene> scenes;
    std::vector<Node> nodes;
    std::vector<Mesh> meshes;
    std::vector<Material> materials;

    // Accessor contents; none when the accessor has no data to read (no
    // buffer view, or a buffer without data) or is of another kind.
    std::optional<std::vector<Vec3>> read_vec3(uint32_t accessor) const;
    // Floats, or unsigned bytes and shorts divided by 255 and 65535.
    std::optional<std::vector<Vec2>> read_texcoords(uint32_t accessor) const;
    std::optional<std::vector<uint32_t>> read_indices(uint32_t accessor) const;

    struct Accessor {
        std::optional<uint32_t> view;
        uint64_t offset = 0;
        uint64_t count = 0;
        uint32_t component = 0;   // GL component type code
        uint32_t components = 0;  // 1 for SCALAR ... 16 for MAT4
    };
    struct View {
        uint32_t buffer = 0;
        uint64_t offset = 0;
        uint64_t length = 0;
        uint64_t stride = 0;  // 0: tightly packed
    };

private:
    friend class Parser;
    // Element i's bytes (component-size x components long), or none when
    // the accessor has no readable data.
    struct Elements {
        const uint8_t* first = nullptr;
        uint64_t stride = 0;
        uint64_t count = 0;
    };
    std::optional<Elements> elements(uint32_t accessor) const;

    std::vector<Accessor> accessors_;
    std::vector<View> views_;
    std::vector<std::optional<std::span<const uint8_t>>> buffers_;  // none: no data
};

// Component type codes.
inline constexpr uint32_t BYTE = 5120, UNSIGNED_BYTE = 5121, SHORT = 5122, UNSIGNED_SHORT = 5123,
                          UNSIGNED_INT = 5125, FLOAT = 5126;

}  // namespace engine::model::gltf
