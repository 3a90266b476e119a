#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/keyfont/Font.h"
#include "engine/keyfont/FontConfig.h"
#include "AliasTable.h"

namespace font_config_test {

namespace fs = std::filesystem;
using namespace engine::keyfont;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "keyfont-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

// Sets an environment variable for one scope.
struct EnvVar {
    std::string name;
    std::optional<std::string> old;
    EnvVar(const char* n, const char* value) : name(n) {
        if (const char* v = std::getenv(n)) old = v;
        setenv(n, value, 1);
    }
    ~EnvVar() { old ? setenv(name.c_str(), old->c_str(), 1) : unsetenv(name.c_str()); }
};

std::string family_of(FcConfig* config, const char* asked, int weight = 400) {
    std::optional<Font> font = find_font(config, asked, weight, false);
    if (!font) return "(none)";
    std::optional<Face> face = font->face();
    return face ? face->family() : "(unparsed)";
}

}  // namespace

TEST(FontConfig, FindsTheTableInAnEnclosingFolder) {
    TempDir tmp;
    fs::create_directories(tmp.path / "share/trevanta");
    fs::create_directories(tmp.path / "build/tests/engine");
    std::ofstream(tmp.path / "share/trevanta/fonts.conf") << "<fontconfig/>";
    EXPECT_EQ(find_font_config_file(tmp.path / "build/tests/engine"), tmp.path / "share/trevanta/fonts.conf");
    EXPECT_EQ(find_font_config_file(tmp.path), tmp.path / "share/trevanta/fonts.conf");

    TempDir other;
    EXPECT_EQ(find_font_config_file(other.path), std::nullopt);
}

TEST(FontConfig, EnvironmentOverridesTheSearch) {
    {
        EnvVar env("KESTRUNE_FONTCONF", "/elsewhere/aliases.conf");
        EXPECT_EQ(font_config_file(), fs::path("/elsewhere/aliases.conf"));
    }
    // An empty value is no path: the search runs as without it.
    EnvVar empty("KESTRUNE_FONTCONF", "");
    EXPECT_NE(font_config_file(), fs::path());
}

TEST(FontConfig, AliasTableMapsPlatformNamesToInstalledFamilies) {
    FontConfigStatus status;
    FontConfigRef config = make_font_config(font_config_file(), status);
    ASSERT_TRUE(config) << status.message;
    EXPECT_TRUE(status.ok());
    const std::pair<const char*, const char*> table[] = {
        {"SF Pro", "Inter"},
        {"SF Pro Text", "Inter"},
        {"system-ui", "Inter"},
        {"Avenir Next", "Inter"},
        {"SF Pro Rounded", "Quicksand"},
        {"New York", "Noto Serif"},
        {"Georgia", "Noto Serif"},
        {"Didot", "Noto Serif"},
        {"SF Mono", "JetBrains Mono"},
        {"Helvetica", "Nimbus Sans"},
        {"Helvetica Neue", "Nimbus Sans"},
        {"Futura", "Lato"},
        {"Gill Sans", "Lato"},
        {"Apple Symbols", "DejaVu Sans"},
        {"No Such Family Anywhere", "DejaVu Sans"},
        {"Lato", "Lato"},  // installed names are left alone
    };
    for (const auto& [asked, expected] : table) EXPECT_EQ(family_of(config.get(), asked), expected) << asked;
    // Weights pick the family's own faces.
    std::optional<Font> medium = find_font(config.get(), "SF Pro Text", 500, false);
    std::optional<Font> bold = find_font(config.get(), "SF Pro Text", 700, false);
    ASSERT_TRUE(medium && bold);
    EXPECT_NE(medium->file, bold->file);
}

TEST(FontConfig, UnreadableTableIsReported) {
    TempDir tmp;
    std::ofstream(tmp.path / "broken.conf") << "<fontconfig><alias>";
    for (fs::path file : {tmp.path / "broken.conf", tmp.path / "missing.conf"}) {
        SCOPED_TRACE(file);
        FontConfigStatus status;
        EXPECT_FALSE(make_font_config(file, status));
        EXPECT_EQ(status.error, FontConfigError::unreadable);
        EXPECT_EQ(status.message, "The font alias table " + file.string() + " could not be loaded.");
    }
}

// A build tree anywhere (not only inside the sources) holds the table beside
// its programs, as an installed prefix does, so the search from the program finds it.
TEST(FontConfig, TheBuildTreeHoldsTheTable) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    ASSERT_FALSE(ec);
    fs::path build = exe.parent_path();
    while (!fs::exists(build / "CMakeCache.txt") && build.has_relative_path()) build = build.parent_path();
    ASSERT_TRUE(fs::exists(build / "CMakeCache.txt")) << exe;
    EXPECT_TRUE(fs::is_regular_file(build / "share/trevanta/fonts.conf"));
    EXPECT_EQ(find_font_config_file(exe.parent_path()), build / "share/trevanta/fonts.conf");
}

// A table that cannot be used is said once on stderr, however often the
// configuration is asked for; the process goes on with the system's fonts.
TEST(FontConfigDeathTest, AMissingTableIsReportedOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string missing = "/nonexistent/trevanta/fonts.conf";
    EXPECT_EXIT(
        {
            setenv("KESTRUNE_FONTCONF", missing.c_str(), 1);
            load_font_config();
            load_font_config();
            (void)current_font_config();
            std::exit(load_font_config().ok() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), ::testing::Truly([&](const std::string& err) {
            const std::string line = "The font alias table " + missing + " could not be loaded.\n";
            const size_t first = err.find(line);
            return first != std::string::npos && err.find(line, first + 1) == std::string::npos;
        }));
}

TEST(FontConfig, ProcessConfigurationLoadsOnce) {
    const FontConfigStatus& first = load_font_config();
    EXPECT_TRUE(first.ok()) << first.message;
    EXPECT_EQ(&load_font_config(), &first);
    FontConfigRef current = current_font_config();
    ASSERT_TRUE(current);
    EXPECT_EQ(family_of(current.get(), "SF Pro"), "Inter");
}

}  // namespace font_config_test
