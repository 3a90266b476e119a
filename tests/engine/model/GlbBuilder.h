#pragma once
// Builds small binary glTF files in memory for the model tests: accessors in
// one binary chunk, meshes, materials, nodes and scenes as JSON.
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace glbtest {

using engine::mesh::Vec2;
using engine::mesh::Vec3;
using json = nlohmann::json;

// One triangle-list part: positions, normals, texture coordinates and indices.
struct Part {
    std::vector<Vec3> pos;
    std::vector<Vec3> normal;
    std::vector<Vec2> uv;
    std::vector<uint32_t> index;

    // Appends a rectangle centred at c spanned by the half axes u and v; its
    // normal is u x v normalised (the rectangle faces that way).
    Part& rect(Vec3 c, Vec3 u, Vec3 v) {
        const Vec3 n = engine::mesh::normalize_or_zero(engine::mesh::cross(u, v));
        const auto base = static_cast<uint32_t>(pos.size());
        const Vec3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            pos.push_back(corners[i]);
            normal.push_back(n);
            uv.push_back(uvs[i]);
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) index.push_back(base + i);
        return *this;
    }

    // A closed box with outward faces, centred at c with half extents h.
    Part& box(Vec3 c, Vec3 h) {
        rect(c + Vec3{0, 0, h.z}, {h.x, 0, 0}, {0, h.y, 0});   // front
        rect(c - Vec3{0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0});  // back
        rect(c + Vec3{h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0});
        rect(c - Vec3{h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0});
        rect(c + Vec3{0, h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z});
        rect(c - Vec3{0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z});
        return *this;
    }
};

class Glb {
public:
    json doc = {{"asset", {{"version", "2.0"}}}};
    std::vector<uint8_t> bin;

    // A buffer view over the bytes, appended to the binary chunk at a 4-byte boundary.
    int view(const void* data, size_t bytes, std::optional<uint32_t> stride = {}) {
        while (bin.size() % 4) bin.push_back(0);
        json v = {{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes}};
        if (stride) v["byteStride"] = *stride;
        const auto* p = static_cast<const uint8_t*>(data);
        bin.insert(bin.end(), p, p + bytes);
        return push("bufferViews", v);
    }
    int accessor(int view_index, uint32_t component, const char* type, size_t count) {
        return push("accessors",
                    {{"bufferView", view_index}, {"componentType", component}, {"type", type}, {"count", count}});
    }
    int vec3(const std::vector<Vec3>& v) { return accessor(view(v.data(), v.size() * 12), 5126, "VEC3", v.size()); }
    int vec2(const std::vector<Vec2>& v) { return accessor(view(v.data(), v.size() * 8), 5126, "VEC2", v.size()); }
    int indices(const std::vector<uint32_t>& v) {
        return accessor(view(v.data(), v.size() * 4), 5125, "SCALAR", v.size());
    }

    int material(std::optional<std::string> name, std::array<float, 4> colour = {1, 1, 1, 1}, float metal = 1,
                 float rough = 1) {
        json m = {{"pbrMetallicRoughness",
                   {{"baseColorFactor", colour}, {"metallicFactor", metal}, {"roughnessFactor", rough}}}};
        if (name) m["name"] = *name;
        return push("materials", m);
    }

    // A primitive of the part; with_uv and with_indices leave those out when false.
    json primitive(const Part& p, std::optional<int> material = {}, bool with_uv = true, bool with_indices = true) {
        json attributes = {{"POSITION", vec3(p.pos)}, {"NORMAL", vec3(p.normal)}};
        if (with_uv) attributes["TEXCOORD_0"] = vec2(p.uv);
        json prim = {{"attributes", attributes}};
        if (with_indices) prim["indices"] = indices(p.index);
        if (material) prim["material"] = *material;
        return prim;
    }

    int mesh(std::optional<std::string> name, std::vector<json> primitives) {
        json m = {{"primitives", primitives}};
        if (name) m["name"] = *name;
        return push("meshes", m);
    }

    int node(std::optional<std::string> name, std::optional<int> mesh_index, json extra = json::object()) {
        json n = extra;
        if (name) n["name"] = *name;
        if (mesh_index) n["mesh"] = *mesh_index;
        return push("nodes", n);
    }

    // A node with one mesh of one primitive: the usual shape of a part.
    int part(std::optional<std::string> node_name, std::optional<std::string> mesh_name, const Part& p,
             std::optional<int> material = {}) {
        return node(node_name, mesh(mesh_name, {primitive(p, material)}));
    }

    void scene(std::vector<int> roots) {
        push("scenes", {{"nodes", roots}});
        doc["scene"] = doc["scenes"].size() - 1;
    }
    // Every node added so far that is not a child, as the one scene.
    void scene_of_all_roots() {
        std::vector<bool> child(doc.value("nodes", json::array()).size(), false);
        for (const json& n : doc.value("nodes", json::array()))
            for (const json& c : n.value("children", json::array())) child[c.get<size_t>()] = true;
        std::vector<int> roots;
        for (size_t i = 0; i < child.size(); ++i)
            if (!child[i]) roots.push_back(static_cast<int>(i));
        scene(roots);
    }

    std::vector<uint8_t> bytes() const {
        json d = doc;
        if (!bin.empty() && !d.contains("buffers")) d["buffers"] = json::array({{{"byteLength", bin.size()}}});
        std::string text = d.dump();
        while (text.size() % 4) text += ' ';
        std::vector<uint8_t> b = bin;
        while (b.size() % 4) b.push_back(0);
        std::vector<uint8_t> out;
        const auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        const size_t total = 12 + 8 + text.size() + (b.empty() ? 0 : 8 + b.size());
        out.insert(out.end(), {'g', 'l', 'T', 'F'});
        u32(2);
        u32(static_cast<uint32_t>(total));
        u32(static_cast<uint32_t>(text.size()));
        u32(0x4E4F534A);
        out.insert(out.end(), text.begin(), text.end());
        if (!b.empty()) {
            u32(static_cast<uint32_t>(b.size()));
            u32(0x004E4942);
            out.insert(out.end(), b.begin(), b.end());
        }
        return out;
    }

private:
    int push(const char* key, json value) {
        doc[key].push_back(std::move(value));
        return static_cast<int>(doc[key].size()) - 1;
    }
};

// A phone-like model: a body box 1 wide, 2 tall, 0.1 deep and a screen
// rectangle just in front of it, both scaled by `scale`.
inline Glb phone(float scale = 1) {
    Glb g;
    const int body = g.material("Aluminium", {0.5f, 0.25f, 1, 1}, 0.75f, 0.5f);
    const int glass = g.material("Screen Glass", {0, 0, 0, 1}, 0, 0.1f);
    g.part("Body", "Body", Part{}.box({0, 0, 0}, Vec3{0.5f, 1, 0.05f} * scale), body);
    g.part("Display", "Panel", Part{}.rect(Vec3{0, 0.1f, 0.05f} * scale, {0.45f * scale, 0, 0}, {0, 0.8f * scale, 0}),
           glass);
    g.scene_of_all_roots();
    return g;
}

}  // namespace glbtest
