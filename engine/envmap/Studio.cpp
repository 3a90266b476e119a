#include "engine/envmap/Studio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/util/CacheFolder.h"
#include "engine/util/Num.h"
#include "engine/util/ParallelRows.h"
#include "engine/util/KeptFile.h"

namespace engine::envmap {

namespace {

constexpr float kStudioPi = 3.1415927f;
constexpr float kStudioTwoPi = 6.2831855f;
constexpr float kDegToRad = 0.017453292f;

Panel rect(std::array<float, 3> dir, float h, float v, float intensity, float softness) {
    return {dir, {h, v}, 0.0f, intensity, softness, false};
}
Panel ellipse(std::array<float, 3> dir, float h, float v, float intensity, float softness) {
    return {dir, {h, v}, 0.0f, intensity, softness, true};
}

// Twelve small squares in a ring 32 degrees around +z, then one overhead.
std::vector<Panel> ring_panels() {
    std::vector<Panel> out;
    for (int k = 0; k < 12; ++k) {
        const float alpha = static_cast<float>(k) / 12.0f * kStudioTwoPi;
        const float yaw = std::cos(alpha) * 32.0f * kDegToRad;
        const float pitch = std::sin(alpha) * 32.0f * kDegToRad;
        const std::array<float, 3> dir = {std::sin(yaw) * std::cos(pitch), std::sin(pitch),
                                          std::cos(yaw) * std::cos(pitch)};
        out.push_back(rect(dir, 0.12f, 0.12f, 3.0f, 0.5f));
    }
    out.push_back(rect({0.0f, 0.996195f, 0.0871558f}, 0.8f, 0.8f, 0.7f, 0.7f));
    return out;
}

std::array<StudioLook, kStudioCount> make_looks() {
    return {{
        {{0.095f, 0.098f, 0.108f},
         {0.135f, 0.132f, 0.128f},
         {rect({0.0f, 0.615662f, 0.788011f}, 0.6f, 0.45f, 5.4f, 0.3f),
          rect({-0.963287f, 0.173648f, 0.204753f}, 0.8f, 1.1f, 1.3f, 0.7f),
          rect({0.956525f, 0.258819f, -0.134431f}, 0.6f, 1.0f, 0.7f, 0.7f),
          rect({-0.945847f, 0.104528f, -0.307324f}, 0.06f, 0.95f, 7.0f, 0.15f),
          rect({0.913098f, 0.173648f, -0.368915f}, 0.05f, 0.9f, 5.0f, 0.15f),
          rect({-7.57103e-8f, 0.5f, -0.866025f}, 1.2f, 0.8f, 0.5f, 0.8f)}},
        {{0.07f, 0.07f, 0.08f},
         {0.12f, 0.12f, 0.12f},
         {rect({0.0f, 0.5f, 0.866025f}, 0.32f, 0.5f, 4.5f, 0.2f),
          rect({-0.816035f, 0.0871557f, 0.571394f}, 0.07f, 0.9f, 6.0f, 0.15f),
          rect({0.816035f, 0.0871557f, 0.571394f}, 0.07f, 0.9f, 6.0f, 0.15f),
          rect({-8.21505e-8f, 0.34202f, -0.939693f}, 0.6f, 0.4f, 0.6f, 0.3f)}},
        {{0.14f, 0.14f, 0.15f}, {0.18f, 0.18f, 0.18f}, ring_panels()},
        {{0.02f, 0.02f, 0.025f},
         {0.035f, 0.035f, 0.035f},
         {rect({-0.620885f, 0.258819f, -0.739942f}, 0.08f, 0.8f, 9.0f, 0.12f),
          rect({0.620885f, 0.258819f, -0.739942f}, 0.08f, 0.8f, 9.0f, 0.12f),
          rect({0.0f, 0.707107f, 0.707107f}, 0.35f, 0.25f, 1.6f, 0.5f)}},
        {{0.35f, 0.36f, 0.38f},
         {0.5f, 0.49f, 0.47f},
         {rect({0.0f, 0.939693f, 0.34202f}, 1.1f, 0.9f, 3.2f, 0.5f),
          rect({0.0f, 0.34202f, 0.939693f}, 0.9f, 0.3f, 1.4f, 0.6f),
          rect({-0.784886f, 0.422618f, -0.453154f}, 0.8f, 0.6f, 1.0f, 0.6f)}},
        {{0.004f, 0.004f, 0.005f},
         {0.008f, 0.008f, 0.008f},
         {ellipse({0.489074f, 0.207912f, -0.847101f}, 0.85f, 0.85f, 5.0f, 0.55f),
          ellipse({-0.759505f, 0.374607f, 0.531811f}, 0.6f, 0.6f, 3.2f, 0.5f),
          rect({0.0f, 0.965926f, 0.258819f}, 0.6f, 0.6f, 0.6f, 0.7f),
          rect({-0.897488f, 0.139173f, -0.418505f}, 0.05f, 0.9f, 4.0f, 0.15f),
          rect({0.956525f, 0.139173f, -0.2563f}, 0.05f, 0.9f, 3.0f, 0.15f)}},
    }};
}

float dot(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Smooth fall from 1 to 0 as e goes from 0 to 1.
float falloff(float e) { return 1.0f - e * e * (3.0f - 2.0f * e); }

struct Cache {
    std::mutex mutex;
    std::vector<std::pair<Studio, std::shared_ptr<const EnvMap>>> maps;
};

Cache& cache() {
    static Cache c;
    return c;
}

// A kept map's file: this header, each level's count of halves and the
// halves, then a checksum of all that came before.
constexpr uint32_t kKeptMagic = 0x5544534b;  // "KSDU"
constexpr uint32_t kKeptFormat = 1;
constexpr uint64_t kKeptMostBytes = 8u << 20;
// Kept maps beyond this many in the folder go, the oldest first: each new
// build keeps its own.
constexpr size_t kKeptMost = 48;

size_t level_halves(int i) { return size_t(EnvMap::level_width(i)) * EnvMap::level_height(i) * 4; }

std::shared_ptr<const EnvMap> find(Studio preset) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    for (const auto& [p, map] : c.maps) {
        if (p == preset) return map;
    }
    return nullptr;
}

}  // namespace

float Panel::weight(const std::array<float, 3>& d) const {
    const float c = dot(d, dir);
    if (c <= 0.05f) return 0.0f;
    std::array<float, 3> t = {dir[2], 0.0f, -dir[0]};
    const float len = std::sqrt(t[0] * t[0] + t[2] * t[2]);
    if (len == 0.0f) {
        t = {1.0f, 0.0f, 0.0f};
    } else {
        t = {t[0] / len, 0.0f, t[2] / len};
    }
    const std::array<float, 3> b = {dir[1] * t[2] - dir[2] * t[1], dir[2] * t[0] - dir[0] * t[2],
                                    dir[0] * t[1] - dir[1] * t[0]};
    float px = dot(d, t) / c;
    float py = dot(d, b) / c;
    if (roll != 0.0f) {
        const float rx = px * std::cos(roll) - py * std::sin(roll);
        const float ry = px * std::sin(roll) + py * std::cos(roll);
        px = rx;
        py = ry;
    }
    const float h = half_size[0];
    const float v = half_size[1];
    if (elliptic) {
        const float rho = std::hypot(px / h, py / v);
        return intensity * falloff(num::clamp((rho - (1.0f - softness)) / softness, 0.0f, 1.0f));
    }
    const float ex = num::clamp((std::fabs(px) / h - (1.0f - softness)) / softness, 0.0f, 1.0f);
    const float ey = num::clamp((std::fabs(py) / v - (1.0f - softness)) / softness, 0.0f, 1.0f);
    return intensity * falloff(ex) * falloff(ey);
}

const StudioLook& studio_look(Studio preset) {
    static const std::array<StudioLook, kStudioCount> looks = make_looks();
    return looks[static_cast<size_t>(preset) % kStudioCount];
}

Color studio_gradient(Studio preset, const std::array<float, 3>& d) {
    const StudioLook& look = studio_look(preset);
    float s = num::clamp((d[1] + 0.15f) * 4.0f, 0.0f, 1.0f);
    s = s * s * (3.0f - 2.0f * s);
    Color out;
    for (int c = 0; c < 3; ++c) out[c] = look.lower[c] + (look.upper[c] - look.lower[c]) * s;
    return out;
}

Color studio_radiance(Studio preset, const std::array<float, 3>& d) {
    Color out = studio_gradient(preset, d);
    for (const Panel& p : studio_look(preset).panels) {
        const float w = p.weight(d);
        for (int c = 0; c < 3; ++c) out[c] += w;
    }
    return out;
}

Level studio_base(Studio preset) {
    static constexpr std::array<std::array<float, 2>, 4> kOffsets = {
        {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}};
    Level base;
    base.width = kBaseWidth;
    base.height = kBaseHeight;
    base.pixels.resize(size_t(kBaseWidth) * kBaseHeight);
    par::for_each_row(kBaseHeight, [&](uint32_t i) {
        for (uint32_t j = 0; j < kBaseWidth; ++j) {
            Color sum = {0.0f, 0.0f, 0.0f};
            for (const auto& [ox, oy] : kOffsets) {
                const float theta = (static_cast<float>(i) + oy) / static_cast<float>(kBaseHeight) * kStudioPi;
                const float phi = ((static_cast<float>(j) + ox) / static_cast<float>(kBaseWidth) - 0.5f) * kStudioTwoPi;
                const std::array<float, 3> d = {std::sin(theta) * std::sin(phi), std::cos(theta),
                                                std::sin(theta) * std::cos(phi)};
                const Color c = studio_radiance(preset, d);
                for (int k = 0; k < 3; ++k) sum[k] += c[k];
            }
            Color& out = base.pixels[size_t(i) * kBaseWidth + j];
            for (int k = 0; k < 3; ++k) out[k] = sum[k] * 0.25f;
        }
    });
    return base;
}

std::optional<std::filesystem::path> kept_studio_file(Studio preset) {
    const auto folder = util::cache_folder();
    const std::string& id = util::build_id();
    if (!folder || id.empty()) return std::nullopt;
    return *folder / ("studio-" + std::to_string(static_cast<uint32_t>(preset)) + "-" + id + ".bin");
}

std::optional<EnvMap> read_kept_studio(const std::filesystem::path& file, Studio preset) {
    const auto read = util::read_kept_file(file, kKeptMostBytes);
    if (!read) return std::nullopt;
    const std::vector<uint8_t>& in = *read;
    size_t at = 0;
    uint32_t head[4] = {};
    if (!util::take(in, at, head, sizeof head)) return std::nullopt;
    if (head[0] != kKeptMagic || head[1] != kKeptFormat || head[2] != static_cast<uint32_t>(preset) ||
        head[3] != kLevelCount)
        return std::nullopt;
    EnvMap map;
    for (int i = 0; i < kLevelCount; ++i) {
        uint32_t halves = 0;
        if (!util::take(in, at, &halves, sizeof halves) || halves != level_halves(i)) return std::nullopt;
        map.levels[i].resize(halves);
        if (!util::take(in, at, map.levels[i].data(), halves * sizeof(uint16_t))) return std::nullopt;
    }
    if (at != in.size()) return std::nullopt;
    return map;
}

bool keep_studio(const std::filesystem::path& file, Studio preset, const EnvMap& map) {
    std::vector<uint8_t> out;
    for (const uint32_t v : {kKeptMagic, kKeptFormat, static_cast<uint32_t>(preset), uint32_t(kLevelCount)})
        util::put(out, v);
    for (const auto& level : map.levels) {
        util::put(out, static_cast<uint32_t>(level.size()));
        const auto* b = reinterpret_cast<const uint8_t*>(level.data());
        out.insert(out.end(), b, b + level.size() * sizeof(uint16_t));
    }
    if (!util::keep_file(file, std::move(out))) return false;
    util::let_go_of_oldest(
        file.parent_path(),
        [](const std::filesystem::path& p) {
            return p.filename().string().rfind("studio-", 0) == 0 && p.extension() == ".bin";
        },
        kKeptMost);
    return true;
}

std::shared_ptr<const EnvMap> studio(Studio preset) {
    if (auto map = find(preset)) return map;
    // Read back or drawn without the lock: a map takes a while and other
    // presets must not wait on it. A kept map is this build's own drawing,
    // so it is the same to the bit.
    const auto file = kept_studio_file(preset);
    std::optional<EnvMap> kept = file ? read_kept_studio(*file, preset) : std::nullopt;
    if (!kept) {
        kept = build(studio_base(preset));
        if (file) keep_studio(*file, preset, *kept);
    }
    auto built = std::make_shared<const EnvMap>(std::move(*kept));
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    c.maps.emplace_back(preset, built);
    return built;
}

}  // namespace engine::envmap
