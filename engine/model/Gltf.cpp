#include "engine/model/Gltf.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine::model::gltf {

using json = nlohmann::json;

// glTF data is little-endian; it is read by plain copies.
static_assert(std::endian::native == std::endian::little);

namespace {

// Thrown inside the parser only; parse() turns it into its error text.
struct Invalid {
    std::string text;
};
[[noreturn]] void invalid(std::string text) { throw Invalid{std::move(text)}; }

uint32_t u32_at(std::span<const uint8_t> b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}

constexpr uint32_t CHUNK_JSON = 0x4E4F534A;
constexpr uint32_t CHUNK_BIN = 0x004E4942;
// JSON integers beyond this are not exact in every reader; no real file needs them.
constexpr uint64_t MAX_INTEGER = uint64_t{1} << 53;

uint32_t component_size(uint32_t type) {
    switch (type) {
        case BYTE: case UNSIGNED_BYTE: return 1;
        case SHORT: case UNSIGNED_SHORT: return 2;
        case UNSIGNED_INT: case FLOAT: return 4;
        default: return 0;
    }
}

uint32_t component_count(std::string_view type) {
    static constexpr std::pair<std::string_view, uint32_t> TYPES[] = {
        {"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT2", 4}, {"MAT3", 9}, {"MAT4", 16}};
    for (const auto& [name, n] : TYPES)
        if (name == type) return n;
    return 0;
}

std::string at(std::string_view array, size_t i) { return std::string(array) + "[" + std::to_string(i) + "]"; }

// "where.key", or just "key" at the top level.
std::string path(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

}  // namespace

// Walks the JSON once, checking every reference it keeps, and fills the document.
class Parser {
public:
    Parser(Document& doc, std::optional<std::span<const uint8_t>> bin) : doc_(doc), bin_(bin) {}

    void run(const json& root) {
        if (!root.is_object()) invalid("the JSON is not an object");
        check_asset(root);
        check_required_extensions(root);
        buffers(root);
        views(root);
        accessors(root);
        materials(root);
        meshes(root);
        nodes(root);
        scenes(root);
        check_hierarchy();
    }

private:
    static const json* member(const json& obj, const char* key) {
        const auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }
    static const json& array(const json& obj, const char* key, const std::string& where) {
        static const json EMPTY = json::array();
        const json* v = member(obj, key);
        if (!v) return EMPTY;
        if (!v->is_array()) invalid(path(where, key) + " is not an array");
        return *v;
    }
    static const json& object(const json& v, const std::string& where) {
        if (!v.is_object()) invalid(where + " is not an object");
        return v;
    }
    static uint64_t whole(const json& v, const std::string& where) {
        if (!v.is_number_unsigned() || v.get<uint64_t>() > MAX_INTEGER)
            invalid(where + " is not a whole number of at least 0");
        return v.get<uint64_t>();
    }
    static uint32_t index(const json& v, const std::string& where, size_t count, std::string_view what) {
        const uint64_t i = whole(v, where);
        if (i >= count)
            invalid(where + " refers to " + std::string(what) + " " + std::to_string(i) + " of " +
                    std::to_string(count));
        return static_cast<uint32_t>(i);
    }
    static std::optional<uint32_t> index_of(const json& obj, const char* key, const std::string& where,
                                            size_t count, std::string_view what) {
        const json* v = member(obj, key);
        if (!v) return std::nullopt;
        return index(*v, path(where, key), count, what);
    }
    static float number(const json& v, const std::string& where) {
        if (!v.is_number()) invalid(where + " is not a number");
        const double d = v.get<double>();
        // Out of float range becomes infinite (and is refused later), never UB.
        if (std::fabs(d) > std::numeric_limits<float>::max()) return d < 0 ? -INFINITY : INFINITY;
        return static_cast<float>(d);
    }
    template <size_t N>
    static std::optional<std::array<float, N>> numbers(const json& obj, const char* key, const std::string& where) {
        const json* v = member(obj, key);
        if (!v) return std::nullopt;
        const std::string w = where + "." + key;
        if (!v->is_array() || v->size() != N) invalid(w + " is not a list of " + std::to_string(N) + " numbers");
        std::array<float, N> out{};
        for (size_t i = 0; i < N; ++i) out[i] = number((*v)[i], at(w, i));
        return out;
    }
    static std::optional<std::string> name(const json& obj, const std::string& where) {
        const json* v = member(obj, "name");
        if (!v) return std::nullopt;
        if (!v->is_string()) invalid(where + ".name is not a text");
        return v->get<std::string>();
    }

    static void check_asset(const json& root) {
        const json* asset = member(root, "asset");
        if (!asset || !asset->is_object()) invalid("there is no \"asset\" object");
        const json* version = member(*asset, "version");
        if (!version || !version->is_string()) invalid("asset.version is missing");
        const std::string v = version->get<std::string>();
        if (!v.starts_with("2.")) invalid("asset.version is \"" + v + "\"; only glTF 2.x can be read");
    }

    static void check_required_extensions(const json& root) {
        const json& required = array(root, "extensionsRequired", "");
        if (!required.empty()) {
            const std::string name = required[0].is_string() ? required[0].get<std::string>() : "?";
            invalid("the file needs the extension " + name + ", which cannot be read");
        }
    }

    void buffers(const json& root) {
        const json& list = array(root, "buffers", "");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string w = at("buffers", i);
            const json& b = object(list[i], w);
            const json* len = member(b, "byteLength");
            if (!len) invalid(w + ".byteLength is missing");
            const uint64_t length = whole(*len, w + ".byteLength");
            lengths_.push_back(length);
            if (member(b, "uri") || !bin_) {
                doc_.buffers_.emplace_back(std::nullopt);  // never fetched
                continue;
            }
            if (length > bin_->size())
                invalid(w + ".byteLength is " + std::to_string(length) + " but the binary chunk holds " +
                        std::to_string(bin_->size()) + " bytes");
            doc_.buffers_.emplace_back(bin_->first(length));
        }
    }

    void views(const json& root) {
        const json& list = array(root, "bufferViews", "");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string w = at("bufferViews", i);
            const json& v = object(list[i], w);
            Document::View view;
            const json* buffer = member(v, "buffer");
            const json* length = member(v, "byteLength");
            if (!buffer || !length) invalid(w + " needs \"buffer\" and \"byteLength\"");
            view.buffer = index(*buffer, w + ".buffer", lengths_.size(), "buffer");
            view.length = whole(*length, w + ".byteLength");
            if (const json* o = member(v, "byteOffset")) view.offset = whole(*o, w + ".byteOffset");
            if (const json* s = member(v, "byteStride")) {
                view.stride = whole(*s, w + ".byteStride");
                if (view.stride < 4 || view.stride > 252 || view.stride % 4 != 0)
                    invalid(w + ".byteStride is " + std::to_string(view.stride) +
                            "; it must be a multiple of 4 from 4 to 252");
            }
            if (view.offset + view.length > lengths_[view.buffer])
                invalid(w + " runs past the end of buffer " + std::to_string(view.buffer));
            doc_.views_.push_back(view);
        }
    }

    void accessors(const json& root) {
        const json& list = array(root, "accessors", "");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string w = at("accessors", i);
            const json& a = object(list[i], w);
            Document::Accessor acc;
            acc.view = index_of(a, "bufferView", w, doc_.views_.size(), "buffer view");
            if (const json* o = member(a, "byteOffset")) acc.offset = whole(*o, w + ".byteOffset");
            const json* type = member(a, "componentType");
            const json* shape = member(a, "type");
            const json* count = member(a, "count");
            if (!type || !shape || !count) invalid(w + " needs \"componentType\", \"type\" and \"count\"");
            acc.component = static_cast<uint32_t>(std::min<uint64_t>(whole(*type, w + ".componentType"), 0xFFFFFFFF));
            if (component_size(acc.component) == 0)
                invalid(w + ".componentType " + std::to_string(acc.component) + " is not a glTF component type");
            acc.components = shape->is_string() ? component_count(shape->get<std::string>()) : 0;
            if (acc.components == 0) invalid(w + ".type is not a glTF element type");
            acc.count = whole(*count, w + ".count");
            if (acc.count == 0) invalid(w + ".count is 0");
            if (acc.view) check_range(acc, w);
            doc_.accessors_.push_back(acc);
        }
    }

    void check_range(const Document::Accessor& acc, const std::string& w) const {
        const Document::View& view = doc_.views_[*acc.view];
        const uint64_t elem = uint64_t{component_size(acc.component)} * acc.components;
        if (view.stride != 0 && view.stride < elem)
            invalid(w + " has elements longer than the stride of buffer view " + std::to_string(*acc.view));
        const uint64_t stride = view.stride != 0 ? view.stride : elem;
        // Checked piece by piece: stride x count of a hostile file would overflow.
        if (acc.offset > view.length || elem > view.length - acc.offset ||
            acc.count - 1 > (view.length - acc.offset - elem) / stride)
            invalid(w + " runs past the end of buffer view " + std::to_string(*acc.view));
    }

    void materials(const json& root) {
        const json& list = array(root, "materials", "");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string w = at("materials", i);
            const json& m = object(list[i], w);
            Material mat;
            mat.name = name(m, w);
            if (const json* pbr = member(m, "pbrMetallicRoughness")) {
                const std::string pw = w + ".pbrMetallicRoughness";
                object(*pbr, pw);
                if (auto base = numbers<4>(*pbr, "baseColorFactor", pw)) mat.base_color = *base;
                if (const json* v = member(*pbr, "metallicFactor")) mat.metallic = number(*v, pw + ".metallicFactor");
                if (const json* v = member(*pbr, "roughnessFactor")) mat.roughness = number(*v, pw + ".roughnessFactor");
            }
            doc_.materials.push_back(std::move(mat));
        }
    }

    // The attributes a device model reads must be of the kinds glTF allows for them.
    void expect(std::optional<uint32_t> accessor, const std::string& where, uint32_t components,
                std::initializer_list<uint32_t> types, std::string_view kind) const {
        if (!accessor) return;
        const Document::Accessor& a = doc_.accessors_[*accessor];
        if (a.components != components || std::find(types.begin(), types.end(), a.component) == types.end())
            invalid(where + " must be " + std::string(kind));
    }

    Primitive primitive(const json& p, const std::string& w) const {
        object(p, w);
        Primitive prim;
        const json* attributes = member(p, "attributes");
        if (!attributes || !attributes->is_object()) invalid(w + ".attributes is missing");
        const size_t n = doc_.accessors_.size();
        for (const auto& [key, value] : attributes->items()) index(value, w + ".attributes." + key, n, "accessor");
        prim.position = index_of(*attributes, "POSITION", w + ".attributes", n, "accessor");
        prim.normal = index_of(*attributes, "NORMAL", w + ".attributes", n, "accessor");
        prim.texcoord0 = index_of(*attributes, "TEXCOORD_0", w + ".attributes", n, "accessor");
        prim.indices = index_of(p, "indices", w, n, "accessor");
        prim.material = index_of(p, "material", w, doc_.materials.size(), "material");
        if (const json* mode = member(p, "mode")) {
            const uint64_t m = whole(*mode, w + ".mode");
            if (m > 6) invalid(w + ".mode " + std::to_string(m) + " is not a glTF primitive mode");
            prim.mode = static_cast<uint32_t>(m);
        }
        expect(prim.position, w + ".attributes.POSITION", 3, {FLOAT}, "a VEC3 of floats");
        expect(prim.normal, w + ".attributes.NORMAL", 3, {FLOAT}, "a VEC3 of floats");
        expect(prim.texcoord0, w + ".attributes.TEXCOORD_0", 2, {FLOAT, UNSIGNED_BYTE, UNSIGNED_SHORT},
               "a VEC2 of floats, unsigned bytes or unsigned shorts");
        expect(prim.indices, w + ".indices", 1, {UNSIGNED_BYTE, UNSIGNED_SHORT, UNSIGNED_INT},
               "a SCALAR of unsigned bytes, shorts or ints");
        return prim;
    }

    void meshes(const json& root) {
        const json& list = array(root, "meshes", "");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string w = at("meshes", i);
            const json& m = object(list[i], w);
            Mesh mesh;
            mesh.name = name(m, w);
            const json* prims = member(m, "primitives");
            if (!prims || !prims->is_array()) invalid(w + ".primitives is missing");
            for (size_t k = 0; k < prims->size(); ++k)
                mesh.primitives.push_back(primitive((*prims)[k], at(w + ".primitives", k)));
            doc_.meshes.push_back(std::move(mesh));
        }
    }

    static Mat4 trs(const std::array<float, 3>& t, const std::array<float, 4>& q, const std::array<float, 3>& s) {
        const float x = q[0], y = q[1], z = q[2], w = q[3];
        const float r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                               {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                               {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
        Mat4 m{};
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) m[col * 4 + row] = r[row][col] * s[col];
        m[12] = t[0];
        m[13] = t[1];
        m[14] = t[2];
        m[15] = 1;
        return m;
    }

    void nodes(const json& root) {
        const json& list = array(root, "nodes", "");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string w = at("nodes", i);
            const json& n = object(list[i], w);
            Node node;
            node.name = name(n, w);
            node.mesh = index_of(n, "mesh", w, doc_.meshes.size(), "mesh");
            const json& children = array(n, "children", w);
            for (size_t k = 0; k < children.size(); ++k)
                node.children.push_back(index(children[k], at(w + ".children", k), list.size(), "node"));
            if (auto m = numbers<16>(n, "matrix", w)) {
                node.local = *m;
            } else {
                node.local = trs(numbers<3>(n, "translation", w).value_or(std::array<float, 3>{0, 0, 0}),
                                 numbers<4>(n, "rotation", w).value_or(std::array<float, 4>{0, 0, 0, 1}),
                                 numbers<3>(n, "scale", w).value_or(std::array<float, 3>{1, 1, 1}));
            }
            doc_.nodes.push_back(std::move(node));
        }
    }

    void scenes(const json& root) {
        const json& list = array(root, "scenes", "");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string w = at("scenes", i);
            const json& s = object(list[i], w);
            Scene scene;
            const json& roots = array(s, "nodes", w);
            for (size_t k = 0; k < roots.size(); ++k)
                scene.nodes.push_back(index(roots[k], at(w + ".nodes", k), doc_.nodes.size(), "node"));
            doc_.scenes.push_back(std::move(scene));
        }
        doc_.default_scene = index_of(root, "scene", "", doc_.scenes.size(), "scene");
    }

    // The nodes must form trees (one parent at most, no cycles) and scenes
    // list only roots, once each: otherwise a walk need not end.
    void check_hierarchy() const {
        const size_t n = doc_.nodes.size();
        std::vector<uint8_t> has_parent(n, 0);
        for (size_t i = 0; i < n; ++i)
            for (uint32_t c : doc_.nodes[i].children) {
                if (has_parent[c]) invalid(at("nodes", c) + " is the child of more than one node");
                has_parent[c] = 1;
            }
        // With one parent at most, a node that no walk from a root reaches sits on a cycle.
        std::vector<uint8_t> seen(n, 0);
        std::vector<uint32_t> stack;
        for (uint32_t i = 0; i < n; ++i)
            if (!has_parent[i]) stack.push_back(i);
        while (!stack.empty()) {
            const uint32_t i = stack.back();
            stack.pop_back();
            seen[i] = 1;
            for (uint32_t c : doc_.nodes[i].children) stack.push_back(c);
        }
        for (size_t i = 0; i < n; ++i)
            if (!seen[i]) invalid("the node hierarchy has a cycle through " + at("nodes", i));
        for (size_t s = 0; s < doc_.scenes.size(); ++s) {
            std::vector<uint8_t> listed(n, 0);
            for (uint32_t r : doc_.scenes[s].nodes) {
                if (has_parent[r]) invalid(at("scenes", s) + " lists " + at("nodes", r) + ", which is not a root node");
                if (listed[r]) invalid(at("scenes", s) + " lists " + at("nodes", r) + " twice");
                listed[r] = 1;
            }
        }
    }

    Document& doc_;
    std::optional<std::span<const uint8_t>> bin_;
    std::vector<uint64_t> lengths_;  // declared byte lengths of the buffers
};

namespace {

struct Split {
    std::span<const uint8_t> json;
    std::optional<std::span<const uint8_t>> bin;
};

Split split_glb(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12) invalid("the binary glTF header is cut short");
    const uint32_t version = u32_at(bytes, 4);
    if (version != 2) invalid("binary glTF version " + std::to_string(version) + "; only version 2 can be read");
    const uint32_t length = u32_at(bytes, 8);
    if (length > bytes.size())
        invalid("the header gives a length of " + std::to_string(length) + " bytes but there are only " +
                std::to_string(bytes.size()));
    const std::span<const uint8_t> file = bytes.first(length);
    Split out;
    size_t pos = 12;
    for (int chunk = 0; pos < file.size(); ++chunk) {
        if (file.size() - pos < 8) invalid("chunk " + std::to_string(chunk) + " has no complete header");
        const uint32_t size = u32_at(file, pos), type = u32_at(file, pos + 4);
        if (size > file.size() - pos - 8) invalid("chunk " + std::to_string(chunk) + " runs past the end of the file");
        const std::span<const uint8_t> data = file.subspan(pos + 8, size);
        if (chunk == 0 && type != CHUNK_JSON) invalid("the first chunk is not JSON");
        if (chunk == 0) out.json = data;
        else if (type == CHUNK_BIN && !out.bin) out.bin = data;
        pos += 8 + size;
    }
    if (pos == 12) invalid("the file has no JSON chunk");
    return out;
}

// The library's message without its "[json.exception...]" tag.
std::string library_text(const json::exception& e) {
    const std::string what = e.what();
    const size_t tag = what.find("] ");
    return tag == std::string::npos ? what : what.substr(tag + 2);
}

bool looks_like_json(std::span<const uint8_t> bytes) {
    for (uint8_t b : bytes) {
        if (b == ' ' || b == '\t' || b == '\n' || b == '\r') continue;
        return b == '{';
    }
    return false;
}

}  // namespace

Result<Document, std::string> Document::parse(std::span<const uint8_t> bytes) {
    try {
        Split split;
        if (bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0) split = split_glb(bytes);
        else if (looks_like_json(bytes)) split.json = bytes;
        else invalid("the data is neither binary glTF nor glTF JSON");
        json root;
        try {
            root = json::parse(split.json.begin(), split.json.end());
        } catch (const json::exception& e) {
            // Not only syntax: a number past the double range (1e400) is the library's out_of_range.
            invalid("the JSON is not valid: " + library_text(e));
        }
        Document doc;
        try {
            Parser(doc, split.bin).run(root);
        } catch (const json::exception& e) {
            invalid("the JSON could not be read: " + library_text(e));
        }
        return doc;
    } catch (const Invalid& e) {
        return fail(e.text);
    } catch (const std::bad_alloc&) {
        return fail(std::string("the file needs more memory than there is to read it"));
    }
}

std::optional<Document::Elements> Document::elements(uint32_t accessor) const {
    if (accessor >= accessors_.size()) return std::nullopt;
    const Accessor& a = accessors_[accessor];
    if (!a.view) return std::nullopt;
    const View& v = views_[*a.view];
    const auto& data = buffers_[v.buffer];
    if (!data) return std::nullopt;
    const uint64_t elem = uint64_t{component_size(a.component)} * a.components;
    return Elements{data->data() + v.offset + a.offset, v.stride != 0 ? v.stride : elem, a.count};
}

namespace {

template <class T>
T load(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

std::optional<std::vector<Vec3>> Document::read_vec3(uint32_t accessor) const {
    const auto e = elements(accessor);
    if (!e || accessors_[accessor].component != FLOAT || accessors_[accessor].components != 3) return std::nullopt;
    std::vector<Vec3> out(e->count);
    for (uint64_t i = 0; i < e->count; ++i) {
        const uint8_t* p = e->first + i * e->stride;
        out[i] = {load<float>(p), load<float>(p + 4), load<float>(p + 8)};
    }
    return out;
}

std::optional<std::vector<Vec2>> Document::read_texcoords(uint32_t accessor) const {
    const auto e = elements(accessor);
    if (!e || accessors_[accessor].components != 2) return std::nullopt;
    const uint32_t type = accessors_[accessor].component;
    std::vector<Vec2> out(e->count);
    for (uint64_t i = 0; i < e->count; ++i) {
        const uint8_t* p = e->first + i * e->stride;
        if (type == FLOAT) out[i] = {load<float>(p), load<float>(p + 4)};
        else if (type == UNSIGNED_BYTE) out[i] = {p[0] / 255.0f, p[1] / 255.0f};
        else if (type == UNSIGNED_SHORT) out[i] = {load<uint16_t>(p) / 65535.0f, load<uint16_t>(p + 2) / 65535.0f};
        else return std::nullopt;
    }
    return out;
}

std::optional<std::vector<uint32_t>> Document::read_indices(uint32_t accessor) const {
    const auto e = elements(accessor);
    if (!e || accessors_[accessor].components != 1) return std::nullopt;
    const uint32_t type = accessors_[accessor].component;
    std::vector<uint32_t> out(e->count);
    for (uint64_t i = 0; i < e->count; ++i) {
        const uint8_t* p = e->first + i * e->stride;
        if (type == UNSIGNED_BYTE) out[i] = p[0];
        else if (type == UNSIGNED_SHORT) out[i] = load<uint16_t>(p);
        else if (type == UNSIGNED_INT) out[i] = load<uint32_t>(p);
        else return std::nullopt;
    }
    return out;
}

}  // namespace engine::model::gltf
