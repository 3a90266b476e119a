// A stage specialised before the driver sees it: its constants frozen, the
// code they rule out gone, and a variant kept for later processes read back
// only when it is whole and is the one asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/gpu/Shaders.h"
#include "engine/gpu/SpecialisedStage.h"
#include "../util/kept_file_damage.h"

namespace specialised_stage_test {

using namespace engine::gpu;
namespace fs = std::filesystem;
using kept_file_damage::bytes_of;
using kept_file_damage::damaged_copies;
using kept_file_damage::write_bytes;

namespace {

// A folder of the test's own, removed after it.
struct Folder {
    fs::path path;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "specialised-stage-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The engine's cache folder moved to `folder` for the test's length.
struct CacheFolderAt {
    std::string saved;
    bool had = false;
    explicit CacheFolderAt(const fs::path& folder) {
        if (const char* v = std::getenv("KESTRUNE_CACHE_DIR")) {
            saved = v;
            had = true;
        }
        setenv("KESTRUNE_CACHE_DIR", folder.c_str(), 1);
    }
    ~CacheFolderAt() {
        if (had)
            setenv("KESTRUNE_CACHE_DIR", saved.c_str(), 1);
        else
            unsetenv("KESTRUNE_CACHE_DIR");
    }
};

// How many instructions of the specialization-constant kinds the code holds.
int spec_constants_in(std::span<const uint32_t> words) {
    int count = 0;
    for (size_t at = 5; at < words.size();) {
        const uint32_t length = words[at] >> 16, opcode = words[at] & 0xffff;
        if (opcode >= 48 && opcode <= 52) ++count;  // OpSpecConstantTrue .. OpSpecConstantOp
        if (length == 0) return -1;
        at += length;
    }
    return count;
}

uint64_t hash_of(std::span<const uint32_t> words) {
    uint64_t h = 14695981039346656037ull;
    for (uint32_t w : words) h = (h ^ w) * 1099511628211ull;
    return h ^ words.size();
}

}  // namespace

TEST(SpecialisedStage, FreezesTheConstantsAndLeavesOnlyTheCodeTheyChoose) {
    Folder folder;
    CacheFolderAt cache(folder.path);
    struct Case {
        const char* stage;
        std::vector<int32_t> constants;
    };
    // A desk stage's kind, mood, lamp and shading class; the body's class,
    // clay and dark choices and the screen's three.
    const std::vector<Case> cases = {{"fs_stage.frag", {1, 0, 0, 0}},
                                     {"fs_stage.frag", {3, 2, 1, 1}},
                                     {"fs_phone.frag", {0, 1, 0}},
                                     {"fs_screen.frag", {0, 0, 0, 1, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        const auto source = shader_spirv(c.stage);
        ASSERT_FALSE(source.empty());
        ASSERT_GT(spec_constants_in(source), 0);
        const uint64_t hash = hash_of(source);
        const auto made = specialised_stage(source, hash, c.constants);
        ASSERT_TRUE(made);
        EXPECT_EQ((*made)[0], 0x07230203u);
        EXPECT_EQ(spec_constants_in(*made), 0);
        EXPECT_LT(made->size(), source.size());
        // Asked again in the process: the same words, not worked out anew.
        EXPECT_EQ(specialised_stage(source, hash, c.constants), made);
        // Kept for a later process, where it is read back equal.
        const auto file = kept_stage_file(hash, c.constants);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->parent_path().parent_path(), folder.path);
        const auto back = read_kept_stage(*file, hash, c.constants);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, *made);
    }
    // Different constants are a different variant in a file of their own.
    EXPECT_NE(kept_stage_file(1, std::vector<int32_t>{1, 0}), kept_stage_file(1, std::vector<int32_t>{0, 1}));
    EXPECT_NE(kept_stage_file(1, std::vector<int32_t>{1}), kept_stage_file(2, std::vector<int32_t>{1}));
}

TEST(SpecialisedStage, AKeptVariantIsReadBackOnlyWholeAndAsAskedFor) {
    Folder folder;
    const fs::path file = folder.path / "stages" / "variant.spv";
    const std::vector<int32_t> constants{2, 0, 1};
    const SpirvWords words{0x07230203u, 0x00010500u, 0, 40, 0, 7, 8, 9};
    ASSERT_TRUE(keep_stage(file, 77, constants, words));
    const auto back = read_kept_stage(file, 77, constants);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, words);
    EXPECT_FALSE(read_kept_stage(file, 78, constants));
    EXPECT_FALSE(read_kept_stage(file, 77, std::vector<int32_t>{2, 0, 0}));
    EXPECT_FALSE(read_kept_stage(file, 77, std::vector<int32_t>{2, 0}));

    const std::vector<char> whole = bytes_of(file);
    for (const auto& d : damaged_copies(whole, 12)) {
        SCOPED_TRACE(d.name);
        write_bytes(file, d.bytes);
        EXPECT_FALSE(read_kept_stage(file, 77, constants));
    }
    fs::remove(file);
    EXPECT_FALSE(read_kept_stage(file, 77, constants));
}

}  // namespace specialised_stage_test
