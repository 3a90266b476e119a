// The glTF reader: container and JSON checks, references, the node
// hierarchy, and accessor reading in every form a device model meets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>

#include "GlbBuilder.h"
#include "engine/model/DeviceModel.h"
#include "engine/model/Gltf.h"

namespace gltf_test {

namespace {

using engine::model::DeviceModel;
using engine::model::gltf::Document;
using glbtest::Glb;
using glbtest::json;
using glbtest::Part;

std::string refusal(const std::vector<uint8_t>& bytes) {
    auto r = DeviceModel::from_glb(bytes);
    if (r) return "(built)";
    EXPECT_EQ(r.error().kind, engine::model::ModelErrorKind::not_gltf);
    return r.error().text;
}

std::vector<uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }

void put_u32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}

TEST(Gltf, ContainerFaultsAreRefused) {
    const std::vector<uint8_t> good = glbtest::phone().bytes();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string text;
    };
    std::vector<Case> cases{
        {"empty", {}, "the data is neither binary glTF nor glTF JSON"},
        {"garbage", text("PK\x03\x04zip"), "the data is neither binary glTF nor glTF JSON"},
        {"short header", text("glTF\x02\0\0"), "the binary glTF header is cut short"},
    };
    std::vector<uint8_t> b = good;
    put_u32(b, 4, 1);
    cases.push_back({"version", b, "binary glTF version 1; only version 2 can be read"});
    b = good;
    put_u32(b, 8, 1000000);
    cases.push_back({"length", b, "the header gives a length of 1000000 bytes but there are only " +
                                      std::to_string(good.size())});
    b = good;
    put_u32(b, 16, 0x004E4942);
    cases.push_back({"first chunk", b, "the first chunk is not JSON"});
    b = good;
    put_u32(b, 12, 1000000);
    cases.push_back({"chunk length", b, "chunk 0 runs past the end of the file"});
    cases.push_back({"no chunk", {'g', 'l', 'T', 'F', 2, 0, 0, 0, 12, 0, 0, 0}, "the file has no JSON chunk"});
    for (const Case& c : cases) EXPECT_EQ(refusal(c.bytes), "not a readable glTF: " + c.text) << c.name;

    const std::string bad_json = refusal(text("{\"asset\": "));
    EXPECT_TRUE(bad_json.starts_with("not a readable glTF: the JSON is not valid: parse error")) << bad_json;
}

// Numbers past the double range are an error of the library's own kind, not a
// syntax error; they must be refused like any other bad JSON, never thrown on.
TEST(Gltf, NumbersTooLargeForADoubleAreRefused) {
    for (const char* doc : {R"({"asset": {"version": "2.0"}, "scene": 1e400})",
                            R"({"asset": {"version": "2.0"}, "nodes": [{"scale": [1, -1e400, 1]}]})"}) {
        EXPECT_TRUE(refusal(text(doc)).starts_with("not a readable glTF: the JSON is not valid: number overflow"))
            << doc;
    }
    // The fuzzer's seed that aborted the process: a 52-byte binary glTF.
    const char* fixtures = std::getenv("KESTRUNE_TEST_FIXTURES");
    ASSERT_NE(fixtures, nullptr);
    std::ifstream in(std::string(fixtures) + "/models/overflow-1e400.glb", std::ios::binary);
    const std::vector<uint8_t> seed{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(seed.size(), 52u);
    EXPECT_EQ(refusal(seed), "not a readable glTF: the JSON is not valid: number overflow parsing '1e400'");
}

// Each edit breaks one rule of the JSON of a valid phone file.
TEST(Gltf, InvalidDocumentsAreRefusedWithWhereTheFaultIs) {
    struct Case {
        const char* name;
        std::function<void(Glb&)> edit;
        std::string text;
    };
    const std::vector<Case> cases{
        {"no asset", [](Glb& g) { g.doc.erase("asset"); }, "there is no \"asset\" object"},
        {"version", [](Glb& g) { g.doc["asset"]["version"] = "1.0"; },
         "asset.version is \"1.0\"; only glTF 2.x can be read"},
        {"extension", [](Glb& g) { g.doc["extensionsRequired"] = {"KHR_draco_mesh_compression"}; },
         "the file needs the extension KHR_draco_mesh_compression, which cannot be read"},
        {"bin too short", [](Glb& g) { g.doc["buffers"] = json::array({{{"byteLength", 1 << 20}}}); },
         "buffers[0].byteLength is 1048576 but the binary chunk holds " + std::to_string(glbtest::phone().bin.size()) +
             " bytes"},
        {"view past buffer", [](Glb& g) { g.doc["bufferViews"][1]["byteOffset"] = 1 << 20; },
         "bufferViews[1] runs past the end of buffer 0"},
        {"stride", [](Glb& g) { g.doc["bufferViews"][0]["byteStride"] = 6; },
         "bufferViews[0].byteStride is 6; it must be a multiple of 4 from 4 to 252"},
        {"accessor past view", [](Glb& g) { g.doc["accessors"][0]["count"] = 25; },
         "accessors[0] runs past the end of buffer view 0"},
        {"huge count", [](Glb& g) { g.doc["accessors"][0]["count"] = uint64_t{1} << 53; },
         "accessors[0] runs past the end of buffer view 0"},
        {"stride shorter than element",
         [](Glb& g) {
             g.doc["bufferViews"][0]["byteStride"] = 8;
         },
         "accessors[0] has elements longer than the stride of buffer view 0"},
        {"component type", [](Glb& g) { g.doc["accessors"][0]["componentType"] = 5124; },
         "accessors[0].componentType 5124 is not a glTF component type"},
        {"negative", [](Glb& g) { g.doc["meshes"][0]["primitives"][0]["material"] = -1; },
         "meshes[0].primitives[0].material is not a whole number of at least 0"},
        {"mesh reference", [](Glb& g) { g.doc["nodes"][0]["mesh"] = 5; },
         "nodes[0].mesh refers to mesh 5 of 2"},
        {"position kind", [](Glb& g) { g.doc["accessors"][0]["type"] = "VEC2"; },
         "meshes[0].primitives[0].attributes.POSITION must be a VEC3 of floats"},
        {"index kind", [](Glb& g) { g.doc["accessors"][3]["componentType"] = 5126; },
         "meshes[0].primitives[0].indices must be a SCALAR of unsigned bytes, shorts or ints"},
        {"mode", [](Glb& g) { g.doc["meshes"][0]["primitives"][0]["mode"] = 7; },
         "meshes[0].primitives[0].mode 7 is not a glTF primitive mode"},
        {"matrix", [](Glb& g) { g.doc["nodes"][0]["matrix"] = {1, 0, 0}; },
         "nodes[0].matrix is not a list of 16 numbers"},
        {"name", [](Glb& g) { g.doc["meshes"][0]["name"] = 3; }, "meshes[0].name is not a text"},
        {"cycle",
         [](Glb& g) {
             g.doc["nodes"][0]["children"] = {1};
             g.doc["nodes"][1]["children"] = {0};
             g.doc["scenes"][0]["nodes"] = json::array();
         },
         "the node hierarchy has a cycle through nodes[0]"},
        {"own child", [](Glb& g) { g.doc["nodes"][1]["children"] = {1}; },
         "the node hierarchy has a cycle through nodes[1]"},
        {"two parents",
         [](Glb& g) {
             g.doc["nodes"].push_back({{"children", {1}}});
             g.doc["nodes"][0]["children"] = {1};
         },
         "nodes[1] is the child of more than one node"},
        {"scene lists a child", [](Glb& g) { g.doc["nodes"][0]["children"] = {1}; },
         "scenes[0] lists nodes[1], which is not a root node"},
        {"scene lists twice", [](Glb& g) { g.doc["scenes"][0]["nodes"] = {0, 1, 0}; },
         "scenes[0] lists nodes[0] twice"},
        {"default scene", [](Glb& g) { g.doc["scene"] = 3; }, "scene refers to scene 3 of 1"},
    };
    for (const Case& c : cases) {
        Glb g = glbtest::phone();
        c.edit(g);
        EXPECT_EQ(refusal(g.bytes()), "not a readable glTF: " + c.text) << c.name;
    }
}

TEST(Gltf, AccessorsReadStridedAndNormalisedForms) {
    Glb g;
    // Two vec3 interleaved with 4 bytes of padding each (stride 16).
    const float interleaved[8] = {1, 2, 3, 99, 4, 5, 6, 99};
    const int v3 = g.accessor(g.view(interleaved, sizeof interleaved, 16), 5126, "VEC3", 2);
    const uint8_t u8[4] = {0, 255, 51, 102};
    const int uv8 = g.accessor(g.view(u8, 4), 5121, "VEC2", 2);
    const uint16_t u16[2] = {65535, 0};
    const int uv16 = g.accessor(g.view(u16, 4), 5123, "VEC2", 1);
    const int idx8 = g.accessor(g.view(u8, 3), 5121, "SCALAR", 3);
    const int idx16 = g.accessor(g.view(u16, 4), 5123, "SCALAR", 2);
    const int no_view = static_cast<int>(g.doc["accessors"].size());
    g.doc["accessors"].push_back({{"componentType", 5126}, {"type", "VEC3"}, {"count", 3}});
    const std::vector<uint8_t> bytes = g.bytes();
    auto doc = Document::parse(bytes);
    ASSERT_TRUE(doc) << doc.error();
    EXPECT_EQ(*doc->read_vec3(v3), (std::vector<engine::mesh::Vec3>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(*doc->read_texcoords(uv8), (std::vector<engine::mesh::Vec2>{{0, 1}, {0.2f, 0.4f}}));
    EXPECT_EQ(*doc->read_texcoords(uv16), (std::vector<engine::mesh::Vec2>{{1, 0}}));
    EXPECT_EQ(*doc->read_indices(idx8), (std::vector<uint32_t>{0, 255, 51}));
    EXPECT_EQ(*doc->read_indices(idx16), (std::vector<uint32_t>{65535, 0}));
    EXPECT_FALSE(doc->read_vec3(no_view));        // sparse-only or zero-filled: nothing to read
    EXPECT_FALSE(doc->read_indices(v3));          // of another kind
    EXPECT_FALSE(doc->read_vec3(1000));           // no such accessor
}

TEST(Gltf, JsonTextIsReadTooAndNodesKeepTheirTransforms) {
    Glb g = glbtest::phone();
    g.doc["buffers"] = json::array({{{"byteLength", 4}, {"uri", "model.bin"}}});
    g.doc["bufferViews"] = json::array({{{"buffer", 0}, {"byteLength", 4}}});
    g.doc["accessors"] = json::array({{{"bufferView", 0}, {"componentType", 5125}, {"type", "SCALAR"}, {"count", 1}}});
    g.doc["meshes"] = json::array({{{"name", "M"}, {"primitives", json::array()}}});
    g.doc["nodes"] = json::array({{{"mesh", 0}, {"translation", {1, 2, 3}}, {"scale", {2, 2, 2}}}});
    g.doc["scenes"] = json::array({{{"nodes", {0}}}});
    const std::string s = "  \n" + g.doc.dump();
    const std::vector<uint8_t> bytes(s.begin(), s.end());
    auto doc = Document::parse(bytes);
    ASSERT_TRUE(doc) << doc.error();
    EXPECT_EQ(doc->nodes[0].local,
              (engine::model::gltf::Mat4{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1}));
    EXPECT_FALSE(doc->read_indices(0));  // its buffer lives elsewhere
}

}  // namespace

}  // namespace gltf_test
