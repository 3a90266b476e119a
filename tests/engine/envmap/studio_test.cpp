#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/envmap/Studio.h"
#include "engine/util/CacheFolder.h"
#include "../util/kept_file_damage.h"

namespace studio_test {

using namespace engine::envmap;

namespace {

using Dir = std::array<float, 3>;

Dir unit(float x, float y, float z) {
    const float l = std::sqrt(x * x + y * y + z * z);
    return {x / l, y / l, z / l};
}

// A panel facing +z, whose plane coordinates are simply (x / z, y / z).
void expect_near(const Color& a, const Color& b) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[c], b[c], 1e-7f) << c;
}

Panel facing_z(float h, float v, float softness, bool elliptic) {
    return {{0.0f, 0.0f, 1.0f}, {h, v}, 0.0f, 4.0f, softness, elliptic};
}

}  // namespace

TEST(StudioPanel, FallsOffOverItsSoftEdge) {
    const Panel p = facing_z(0.4f, 0.2f, 0.5f, false);
    EXPECT_FLOAT_EQ(p.weight({0, 0, 1}), 4.0f);                  // centre: full intensity
    EXPECT_FLOAT_EQ(p.weight(unit(0.2f, 0.0f, 1.0f)), 4.0f);     // half the extent: still full
    EXPECT_NEAR(p.weight(unit(0.3f, 0.0f, 1.0f)), 2.0f, 1e-4f);  // three quarters: half
    EXPECT_NEAR(p.weight(unit(0.4f, 0.0f, 1.0f)), 0.0f, 1e-5f);  // |p.x| = h: nothing
    EXPECT_NEAR(p.weight(unit(0.0f, -0.2f, 1.0f)), 0.0f, 1e-5f); // |p.y| = v: nothing
    EXPECT_EQ(p.weight(unit(0.5f, 0.0f, 1.0f)), 0.0f);
}

TEST(StudioPanel, NothingAtOrBeyondItsHorizon) {
    // A panel large enough to cover 87 degrees off its centre.
    const Panel big = facing_z(100.0f, 100.0f, 0.5f, false);
    const float s = std::sqrt(1.0f - 0.0501f * 0.0501f);
    EXPECT_FLOAT_EQ(big.weight({s, 0.0f, 0.0501f}), 4.0f);
    EXPECT_EQ(big.weight({std::sqrt(1.0f - 0.0025f), 0.0f, 0.05f}), 0.0f);
    EXPECT_EQ(big.weight({1.0f, 0.0f, 0.0f}), 0.0f);
    EXPECT_EQ(big.weight({0.0f, 0.0f, -1.0f}), 0.0f);
}

TEST(StudioPanel, EllipticalPanelsFallOffRadially) {
    // Halo's first panel shape: at (0.7 h, 0.7 v) the ellipse is at rho ~ 0.99
    // and nearly dark while the rectangle is still lit.
    const Panel ellipse = facing_z(0.85f, 0.85f, 0.55f, true);
    const Panel rect = facing_z(0.85f, 0.85f, 0.55f, false);
    const Dir d = unit(0.7f * 0.85f, 0.7f * 0.85f, 1.0f);
    EXPECT_LT(ellipse.weight(d), 0.01f);
    EXPECT_GT(rect.weight(d), 1.0f);
    EXPECT_FLOAT_EQ(ellipse.weight({0, 0, 1}), 4.0f);
    // A panel straight up takes the fixed horizontal axis (1, 0, 0).
    const Panel up = {{0.0f, 1.0f, 0.0f}, {0.1f, 0.5f}, 0.0f, 2.0f, 0.5f, false};
    EXPECT_NEAR(up.weight(unit(0.3f, 1.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(up.weight(unit(0.0f, 1.0f, 0.2f)), 2.0f);
}

TEST(StudioLook, GradientHoldsEachColourPastItsBand) {
    for (int i = 0; i < kStudioCount; ++i) {
        const Studio s = static_cast<Studio>(i);
        const StudioLook& look = studio_look(s);
        for (float y : {-1.0f, -0.5f, -0.15f}) {
            EXPECT_EQ(studio_gradient(s, unit(0.0f, y, std::sqrt(1 - y * y))), look.lower) << i << " " << y;
        }
        for (float y : {0.1f, 0.5f, 1.0f}) {
            expect_near(studio_gradient(s, {0.0f, y, std::sqrt(1 - y * y)}), look.upper);
        }
        const Color mid = studio_gradient(s, {0.0f, -0.025f, 1.0f});
        EXPECT_NEAR(mid[0], 0.5f * (look.lower[0] + look.upper[0]), 1e-6f);
        // Straight down no panel reaches: the lower colour alone.
        EXPECT_EQ(studio_radiance(s, {0.0f, -1.0f, 0.0f}), look.lower);
    }
}

TEST(StudioLook, PanelTables) {
    EXPECT_EQ(studio_look(Studio::soft).panels.size(), 6u);
    EXPECT_EQ(studio_look(Studio::strips).panels.size(), 4u);
    EXPECT_EQ(studio_look(Studio::rim).panels.size(), 3u);
    EXPECT_EQ(studio_look(Studio::bright).panels.size(), 3u);
    EXPECT_EQ(studio_look(Studio::halo).panels.size(), 5u);
    EXPECT_TRUE(studio_look(Studio::halo).panels[0].elliptic);
    EXPECT_FALSE(studio_look(Studio::halo).panels[2].elliptic);
    // The ring: twelve squares 32 degrees around +z (k = 0 at yaw 32, k = 3
    // straight above the axis), then the overhead panel.
    const auto& ring = studio_look(Studio::ring).panels;
    ASSERT_EQ(ring.size(), 13u);
    const float s32 = std::sin(32.0f * 0.017453292f);
    const float c32 = std::cos(32.0f * 0.017453292f);
    EXPECT_NEAR(ring[0].dir[0], s32, 1e-6f);
    EXPECT_NEAR(ring[0].dir[1], 0.0f, 1e-6f);
    EXPECT_NEAR(ring[3].dir[0], 0.0f, 1e-6f);
    EXPECT_NEAR(ring[3].dir[1], s32, 1e-6f);
    EXPECT_NEAR(ring[3].dir[2], c32, 1e-6f);
    EXPECT_EQ(ring[0].half_size, (std::array<float, 2>{0.12f, 0.12f}));
    EXPECT_EQ(ring[12].dir, (Dir{0.0f, 0.996195f, 0.0871558f}));
}

TEST(StudioBase, PanelsShowWhereTheirDirectionsMap) {
    const Level base = studio_base(Studio::soft);
    ASSERT_EQ(base.width, 512u);
    ASSERT_EQ(base.height, 256u);
    const auto at = [&](uint32_t row, uint32_t col) { return base.pixels[size_t(row) * 512 + col][0]; };
    // The key panel, 38 degrees up along +z: middle column, row (90 - 38) / 180 x 256.
    EXPECT_GT(at(74, 256), 5.0f);
    EXPECT_LT(at(74, 256), 5.6f);
    // The narrow strip at 6 degrees up, azimuth -108: u = 0.2, row 119.
    EXPECT_GT(at(119, 102), 6.5f);
    // Behind (-z) only the weak back panel.
    EXPECT_LT(at(74, 0), 1.0f);
}

TEST(StudioCache, SameStudioGivesTheSameMap) {
    const auto a = studio(Studio::strips);
    const auto b = studio(Studio::strips);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->levels[6].size(), 8u * 4u * 4u);
}

TEST(StudioCache, ConcurrentFirstRequestsBothGetAMapAndLaterOnesShareOne) {
    std::shared_ptr<const EnvMap> x, y;
    std::thread tx([&] { x = studio(Studio::halo); });
    std::thread ty([&] { y = studio(Studio::halo); });
    tx.join();
    ty.join();
    ASSERT_NE(x, nullptr);
    ASSERT_NE(y, nullptr);
    EXPECT_TRUE(*x == *y);
    const auto later = studio(Studio::halo);
    EXPECT_TRUE(later == x || later == y);
    EXPECT_EQ(studio(Studio::halo), later);
}

namespace {

namespace fs = std::filesystem;
using kept_file_damage::bytes_of;
using kept_file_damage::damaged_copies;
using kept_file_damage::write_bytes;

// A folder of the test's own, removed after it.
struct Folder {
    fs::path path;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "kept-studio-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

TEST(KeptStudio, ReadsBackTheMapItKeptAndNothingDamagedOrOfAnotherPreset) {
    ASSERT_FALSE(engine::util::build_id().empty());  // the linker gives every program one
    Folder folder;
    const fs::path file = folder.path / "Kestrune" / "studio.bin";
    const EnvMap drawn = build(studio_base(Studio::ring));
    ASSERT_TRUE(keep_studio(file, Studio::ring, drawn));
    const auto back = read_kept_studio(file, Studio::ring);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == drawn);
    EXPECT_FALSE(read_kept_studio(file, Studio::soft).has_value());

    const std::vector<char> whole = bytes_of(file);
    for (const auto& d : damaged_copies(whole, 20)) {
        SCOPED_TRACE(d.name);
        write_bytes(file, d.bytes);
        EXPECT_FALSE(read_kept_studio(file, Studio::ring).has_value());
    }
    fs::remove(file);
    EXPECT_FALSE(read_kept_studio(file, Studio::ring).has_value());
}

TEST(KeptStudio, KeepsTheFilesOfThisBuildInTheCacheFolderAndLetsTheOldestGo) {
    Folder folder;
    // The file under the folder the variables name, the build's ID in its name.
    const auto kept_under = [](const char* variable, const fs::path& value) {
        const char* before = std::getenv(variable);
        const std::string saved = before ? before : "";
        setenv(variable, value.c_str(), 1);
        const auto file = kept_studio_file(Studio::halo);
        if (before)
            setenv(variable, saved.c_str(), 1);
        else
            unsetenv(variable);
        return file;
    };
    const char* own = std::getenv("KESTRUNE_CACHE_DIR");
    const std::string saved_own = own ? own : "";
    unsetenv("KESTRUNE_CACHE_DIR");
    const auto file = kept_under("XDG_CACHE_HOME", folder.path);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->parent_path(), folder.path / "Kestrune");
    EXPECT_NE(file->filename().string().find(engine::util::build_id()), std::string::npos);
    const auto shared = kept_under("KESTRUNE_CACHE_DIR", folder.path / "shared");
    ASSERT_TRUE(shared.has_value());
    EXPECT_EQ(shared->parent_path(), folder.path / "shared");
    if (own) setenv("KESTRUNE_CACHE_DIR", saved_own.c_str(), 1);

    // Older builds' maps, each a minute older than the next.
    const fs::path kept = folder.path / "Kestrune";
    fs::create_directories(kept);
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 50; ++i) {
        const fs::path old = kept / ("studio-1-old" + std::to_string(i) + ".bin");
        write_bytes(old, {'x'});
        fs::last_write_time(old, now - std::chrono::minutes(60 - i));
    }
    write_bytes(kept / "pipelines-other.bin", {'x'});
    ASSERT_TRUE(keep_studio(*file, Studio::halo, EnvMap{}));
    size_t studios = 0;
    for (const auto& entry : fs::directory_iterator(kept))
        if (entry.path().filename().string().rfind("studio-", 0) == 0) ++studios;
    EXPECT_EQ(studios, 48u);
    EXPECT_TRUE(fs::exists(*file));
    EXPECT_FALSE(fs::exists(kept / "studio-1-old0.bin"));
    EXPECT_FALSE(fs::exists(kept / "studio-1-old2.bin"));
    EXPECT_TRUE(fs::exists(kept / "studio-1-old3.bin"));
    EXPECT_TRUE(fs::exists(kept / "pipelines-other.bin"));
}

}  // namespace studio_test
