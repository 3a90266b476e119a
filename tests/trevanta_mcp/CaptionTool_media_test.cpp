// generate_captions on spoken words: the cues, their SRT text and the file
// it is saved to, and the refusals that leave every file as it was.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/MediaFixtures.h"
#include "OstrelKit/platform/SafeFs.h"
#include "Rig.h"
#include "trevanta_mcp/tools/CaptionTool.h"

using mcp::Value;
using mcp::testing::Server;

namespace {

std::filesystem::path speech(const fixtures::MediaFolder& folder) {
    const auto file = folder / "speech.wav";
    const std::string command = "espeak-ng -v en-us -s 130 -w '" + file.string() +
                                "' 'hello world this is a test of the captions and a few more words' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "espeak-ng is installed by scripts/setup";
    return file;
}

std::string contents(const std::filesystem::path& file) {
    auto read = ostrel::SafeFs::readAll(file);
    return read ? *read : "<unreadable>";
}

size_t mostWords(const Value& cues) {
    size_t most = 0;
    for (const auto& cue : cues) {
        const std::string text = cue["text"].get<std::string>();
        size_t words = 0;
        bool inWord = false;
        for (char c : text) {
            if (c != ' ' && !inWord) ++words;
            inWord = c != ' ';
        }
        most = std::max(most, words);
    }
    return most;
}

TEST(GenerateCaptions, SavesTheSrtItAnswersAndKeepsTheWordLimit) {
    fixtures::MediaFolder folder;
    const auto input = speech(folder);
    Server server;
    const auto saved = folder / "out.srt";
    const Value result = server.call("generate_captions", Value{{"path", input.string()},
                                                                {"save_srt_path", saved.string()},
                                                                {"locale", "en-US"},
                                                                {"max_words_per_cue", 2.9}});
    ASSERT_FALSE(result.contains("isError")) << Server::text(result);
    const Value answer = Value::parse(Server::text(result));
    ASSERT_GT(answer["count"].get<int>(), 0);
    EXPECT_EQ(answer["count"], answer["cues"].size());
    EXPECT_EQ(contents(saved), answer["srt"].get<std::string>());
    EXPECT_LE(mostWords(answer["cues"]), 2u);
    EXPECT_LT(answer["cues"][0]["start"].get<double>(), answer["cues"][0]["end"].get<double>());

    const Value wide = Value::parse(Server::text(server.call(
        "generate_captions", Value{{"path", input.string()}, {"max_words_per_cue", 40}, {"locale", 7}})));
    EXPECT_LE(mostWords(wide["cues"]), 12u);
    EXPECT_GT(mostWords(wide["cues"]), 5u);
}

TEST(GenerateCaptions, RefusesWhatItCannotReadOrWriteAndLeavesTheInput) {
    fixtures::MediaFolder folder;
    const auto input = speech(folder);
    const std::string before = contents(input);
    const std::pair<Value, std::string> cases[] = {
        {Value::object(), "missing required parameter: path"},
        {Value{{"path", 1}}, "missing required parameter: path"},
        {Value{{"path", "gone.wav"}}, "file not found: gone.wav"},
        {Value{{"path", input.string()}, {"save_srt_path", input.string()}}, "error: save_srt_path is the file being"},
        {Value{{"path", input.string()}, {"save_srt_path", folder.path().string()}}, "error: save_srt_path is a folder"},
        {Value{{"path", input.string()}, {"save_srt_path", (folder / "no/such/out.srt").string()}}, "error: "},
    };
    Server server;
    for (const auto& [args, text] : cases) {
        const Value result = server.call("generate_captions", args);
        EXPECT_EQ(Server::text(result).rfind(text, 0), 0u) << Server::text(result);
        EXPECT_EQ(result["isError"], true);
        EXPECT_EQ(result["content"].size(), 1u);
    }
    EXPECT_EQ(contents(input), before);
}

TEST(GenerateCaptions, TakesTheLocaleFromTheEnvironment) {
    const std::pair<const char*, const char*> cases[] = {
        {"en_GB.UTF-8", "en-GB"}, {"de_DE@euro", "de-DE"}, {"C", "en-US"}, {"", "en-US"}};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(name);
    }
    for (const auto& [lang, locale] : cases) {
        setenv("LANG", lang, 1);
        EXPECT_EQ(mcp::currentLocale(), locale) << lang;
    }
    setenv("LC_ALL", "fr_CA", 1);
    EXPECT_EQ(mcp::currentLocale(), "fr-CA");
    for (const auto& [name, value] : saved) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
}

}  // namespace
