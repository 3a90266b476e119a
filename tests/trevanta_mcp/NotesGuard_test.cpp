// Whether a call's arguments name a file, as the notes guard sees them.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "OstrelKit/analysis/TextRecognition.h"
#include "support/VirtualScheduler.h"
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

namespace {

TEST(NotesGuard, SeesABoardShotAimedAtANamedControl) {
    const std::pair<Value, bool> cases[] = {
        {Value::parse(R"([{"words": "a"}, {"frame": {"control": "Save"}}])"), true},
        {Value::parse(R"([{"frame": {"control": 3}}, {"frame": "Save"}, 4])"), false},
        {Value::parse(R"({"frame": {"control": "Save"}})"), false},
        {Value(), false},
    };
    for (const auto& [shots, aims] : cases) EXPECT_EQ(mcp::NotesGuard::aimsAtControl(shots), aims) << shots;
}

struct Waiting {
    bool done = false;
    double at = -1;
};

ostrel::Task<> waitInto(mcp::NotesGuard::TextWait& wait, fakes::VirtualScheduler& clock, Waiting* out) {
    co_await wait.readyToReadText(ostrel::CancelToken());
    out->done = true;
    out->at = clock.now();
}

TEST(TextWait, OnlyTheFirstCallWaitsAndEachSetsTheAccurateLevelFromTheVerdict) {
    fakes::VirtualScheduler clock;
    std::optional<bool> verdict;
    mcp::NotesGuard::TextWait wait([&] { return verdict; }, clock);
    ostrel::TextRecognition::allowAccurate(true);
    Waiting first;
    ostrel::Task<> run = waitInto(wait, clock, &first);
    clock.advance(9.5);
    EXPECT_FALSE(first.done);
    clock.advance(1);
    ASSERT_TRUE(first.done);
    EXPECT_NEAR(first.at, 10, 0.15);
    EXPECT_FALSE(ostrel::TextRecognition::accurateIsAllowed());
    // The warm-up worked later: the next call turns it on without waiting.
    verdict = true;
    Waiting later;
    ostrel::Task<> again = waitInto(wait, clock, &later);
    EXPECT_TRUE(later.done);
    EXPECT_TRUE(ostrel::TextRecognition::accurateIsAllowed());
    verdict = false;
    Waiting failed;
    ostrel::Task<> third = waitInto(wait, clock, &failed);
    EXPECT_TRUE(failed.done);
    EXPECT_FALSE(ostrel::TextRecognition::accurateIsAllowed());
    ostrel::TextRecognition::allowAccurate(true);
}

TEST(TextWait, AVerdictDuringTheWaitEndsItAtTheNextStep) {
    fakes::VirtualScheduler clock;
    std::optional<bool> verdict;
    mcp::NotesGuard::TextWait wait([&] { return verdict; }, clock);
    Waiting first;
    ostrel::Task<> run = waitInto(wait, clock, &first);
    clock.advance(2);
    verdict = true;
    clock.advance(mcp::NotesGuard::TextWait::kStep);
    ASSERT_TRUE(first.done);
    EXPECT_NEAR(first.at, 2.1, 1e-6);
    EXPECT_TRUE(ostrel::TextRecognition::accurateIsAllowed());
}

}  // namespace
