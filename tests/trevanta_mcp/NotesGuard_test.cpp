// Whether a call's arguments name a file, as the notes guard sees them.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "trevanta_mcp/project/NotesGuard.h"

using mcp::NotesGuard::notesPath;
using mcp::NotesGuard::Value;

namespace {

TEST(NotesGuard, FindsTextsThatLookLikePaths) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Make it pop", std::nullopt},
        {"", std::nullopt},
        {"  \n ", std::nullopt},
        {"  /tmp/a.png\n", "/tmp/a.png"},
        {"~", "~"},
        {"$HOME", "$HOME"},
        {"FILE:///x", "FILE:///x"},
        {"see ../x", "see ../x"},
        {"a/..", "a/.."},
        {"Loading...", std::nullopt},
        {"Wait… and..then", std::nullopt},
        {"version 2.5", std::nullopt},
        {"logo.png", std::nullopt},
        {"Before/After", std::nullopt},
        {"3/4", std::nullopt},
        {"folder/name.ext", "folder/name.ext"},
        {"folder/name.ext/", "folder/name.ext/"},
        {"folder/.hidden", std::nullopt},
        {"Before/", std::nullopt},
    };
    for (const auto& [text, found] : cases) EXPECT_EQ(notesPath(Value(text)), found) << text;
}

TEST(NotesGuard, FindsWhatExistsWithoutAFileName) {
    const auto folder = std::filesystem::temp_directory_path() / ("notes-guard-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "Before");
    std::ofstream(folder / "Before" / ".hidden") << "x";
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    EXPECT_EQ(notesPath(Value("Before/.hidden")), "Before/.hidden");
    EXPECT_EQ(notesPath(Value("Before/")), "Before/");
    EXPECT_EQ(notesPath(Value("Before/After")), std::nullopt);
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(folder);
}

TEST(NotesGuard, SearchesEveryDepthAndAnyUseOfAPathKey) {
    EXPECT_EQ(notesPath(Value{{"shots", {{{"words", "a"}}, {{"frame", {{"control", "~x"}}}}}}}), "~x");
    EXPECT_EQ(notesPath(Value{{"extra_devices", nullptr}}), "extra_devices");
    EXPECT_EQ(notesPath(Value{{"list", {{{"output_dir", 5}}}}}), "output_dir");
    EXPECT_EQ(notesPath(Value{{"n", 1}, {"b", true}, {"z", nullptr}, {"t", "words"}}), std::nullopt);
    EXPECT_EQ(mcp::NotesGuard::pathKeys().size(), 17u);
    // Deeper than it searches counts as a file.
    Value deep = "words";
    for (int i = 0; i < 200; ++i) deep = Value::array({deep});
    EXPECT_TRUE(notesPath(deep).has_value());
}

}  // namespace
