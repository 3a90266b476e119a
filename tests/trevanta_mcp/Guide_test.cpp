// The built-in guide, whole or a section at a time.
#include <gtest/gtest.h>

#include "trevanta_mcp/project/Guide.h"

namespace {

std::string section(size_t n) {
    const auto& s = mcp::guideSections()[n];
    return "## " + std::to_string(n) + ". " + std::string(s.title) + "\n\n" + std::string(s.body);
}

TEST(Guide, HasTwentyTitledSectionsAndItsContents) {
    ASSERT_EQ(mcp::guideSections().size(), 20u);
    const std::string contents = mcp::guideContents();
    EXPECT_TRUE(contents.starts_with("The Trevanta guide, by section (trevanta_guide section <number>):\n0. Introduction\n"));
    EXPECT_TRUE(contents.ends_with("\n19. How Trevanta counts, and reporting"));
    for (const auto& s : mcp::guideSections()) EXPECT_GT(s.body.size(), 600u) << s.title;
}

TEST(Guide, ChoosesTheAnswerFromTheSection) {
    const std::string contents = mcp::guideContents();
    auto one = [&](size_t n) { return section(n) + "\n\n---\n" + contents; };
    auto missing = [&](const std::string& q) { return "No section \u201c" + q + "\u201d.\n\n" + contents; };
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {" \t7 ", one(7)},
        {"+3", one(3)},
        {"-0", one(0)},
        {"007", one(7)},
        {"camera", one(6)},
        {"THE", one(1)},
        {"Contents", contents},
        {"20", missing("20")},
        {"-1", missing("-1")},
        {"99999999999999999999", missing("99999999999999999999")},
        {"XYZ", missing("xyz")},
        {"ÉCRAN", missing("écran")},
        {"\n", missing("\n")},
    };
    for (const auto& [query, answer] : cases) EXPECT_EQ(mcp::kestruneGuide(query), answer) << *query;

    const std::string whole = mcp::kestruneGuide(std::nullopt);
    EXPECT_EQ(mcp::kestruneGuide(std::string("  ")), whole);
    EXPECT_TRUE(whole.starts_with("# Making an app demo video with Trevanta\n\n" + contents + "\n\n" + section(0) + "\n\n" +
                                  section(1)));
    EXPECT_TRUE(whole.ends_with("\n\n" + section(19)));
}

}  // namespace
