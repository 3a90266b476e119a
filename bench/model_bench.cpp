// Loading device models: many small pieces (nodes sharing one mesh) and many
// logos must load in time linear in their number. Each piece is a quad; with
// logos, every other node is a logo over the back panels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/model/DeviceModel.h"

namespace {

using nlohmann::json;

template <class T>
void append(std::vector<uint8_t>& bin, const std::vector<T>& values) {
    const size_t at = bin.size();
    bin.resize(at + values.size() * sizeof(T));
    std::memcpy(bin.data() + at, values.data(), values.size() * sizeof(T));
}

void u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A binary glTF of a screen quad and `pieces` quads facing back; every other
// one is named "Logo" when `logos`.
std::vector<uint8_t> model(int pieces, bool logos) {
    std::vector<uint8_t> bin;
    const std::vector<float> back = {-0.01f, -0.01f, 0, 0.01f, -0.01f, 0, 0.01f, 0.01f, 0, -0.01f, 0.01f, 0};
    const std::vector<float> normals = {0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1};
    const std::vector<float> front = {-1, -2, 0.1f, 1, -2, 0.1f, 1, 2, 0.1f, -1, 2, 0.1f};
    const std::vector<float> front_normals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const std::vector<uint32_t> back_index = {0, 2, 1, 0, 3, 2}, front_index = {0, 1, 2, 0, 2, 3};
    json views = json::array(), accessors = json::array();
    const auto add = [&](const auto& data, uint32_t component, const char* type, size_t count) {
        views.push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", data.size() * 4}});
        append(bin, data);
        accessors.push_back({{"bufferView", views.size() - 1}, {"componentType", component}, {"type", type},
                             {"count", count}});
        return accessors.size() - 1;
    };
    const auto p = add(back, 5126, "VEC3", 4), n = add(normals, 5126, "VEC3", 4), i = add(back_index, 5125, "SCALAR", 6);
    const auto fp = add(front, 5126, "VEC3", 4), fn = add(front_normals, 5126, "VEC3", 4);
    const auto fi = add(front_index, 5125, "SCALAR", 6);
    json nodes = json::array(), roots = json::array();
    nodes.push_back({{"name", "Screen"}, {"mesh", 1}});
    roots.push_back(0);
    for (int k = 0; k < pieces; ++k) {
        const float x = -0.9f + 1.8f * static_cast<float>(k % 64) / 64, y = -1.9f + 3.8f * static_cast<float>(k / 64 % 64) / 64;
        const bool logo = logos && k % 2 == 1;
        nodes.push_back({{"name", logo ? "Logo" : "Panel"}, {"mesh", 0}, {"translation", {x, y, logo ? -0.12f : -0.1f}}});
        roots.push_back(nodes.size() - 1);
    }
    const auto mesh = [](const char* name, size_t pos, size_t nrm, size_t idx) {
        json prim = {{"attributes", {{"POSITION", pos}, {"NORMAL", nrm}}}, {"indices", idx}};
        return json{{"name", name}, {"primitives", json::array({prim})}};
    };
    json doc;
    doc["asset"] = {{"version", "2.0"}};
    doc["buffers"] = json::array({json{{"byteLength", bin.size()}}});
    doc["bufferViews"] = views;
    doc["accessors"] = accessors;
    doc["meshes"] = json::array({mesh("Part", p, n, i), mesh("Screen", fp, fn, fi)});
    doc["nodes"] = nodes;
    doc["scenes"] = json::array({json{{"nodes", roots}}});
    doc["scene"] = 0;
    std::string text = doc.dump();
    while (text.size() % 4) text += ' ';
    while (bin.size() % 4) bin.push_back(0);
    std::vector<uint8_t> out = {'g', 'l', 'T', 'F'};
    u32(out, 2);
    u32(out, static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    u32(out, static_cast<uint32_t>(text.size()));
    u32(out, 0x4E4F534A);
    out.insert(out.end(), text.begin(), text.end());
    u32(out, static_cast<uint32_t>(bin.size()));
    u32(out, 0x004E4942);
    out.insert(out.end(), bin.begin(), bin.end());
    return out;
}

void load(benchmark::State& state, bool logos) {
    const std::vector<uint8_t> bytes = model(static_cast<int>(state.range(0)), logos);
    for (auto _ : state) {
        auto m = engine::model::DeviceModel::from_glb(bytes);
        if (!m) state.SkipWithError(m.error().text.c_str());
        benchmark::DoNotOptimize(m);
    }
    state.SetComplexityN(state.range(0));
}

void BM_ModelManyPieces(benchmark::State& s) { load(s, false); }
void BM_ModelManyLogos(benchmark::State& s) { load(s, true); }

}  // namespace

BENCHMARK(BM_ModelManyPieces)->RangeMultiplier(4)->Range(256, 16384)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelManyLogos)->RangeMultiplier(4)->Range(256, 16384)->Complexity()->Unit(benchmark::kMillisecond);
