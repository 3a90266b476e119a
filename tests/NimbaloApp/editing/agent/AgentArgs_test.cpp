// The argument readers every agent edit op shares: what counts as a number,
// a colour, an undo group and a target, and the refusal of a locked lane.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "../../model/ModelTestKit.h"
#include "AgentOpsKit.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/platform/TextUnits.h"

namespace nimbalo {
// Named for the file: its names meet other tests' in one joined compile.
namespace agent_args_test {

using nlohmann::json;

using test::refusalText;

TEST(AgentArgs, WordsAreCountedByCharacterUpToTheirCap) {
    std::string accents;
    for (int i = 0; i < 2000; ++i) accents += "\u00E9";  // two bytes each
    EXPECT_EQ(AgentArgs::words({{"text", accents}}, "text", "A title's text"), accents);
    EXPECT_EQ(AgentArgs::words({{"text", 3}}, "text", "A title's text"), std::nullopt);
    EXPECT_EQ(refusalText([&] { AgentArgs::words({{"text", accents + "!"}}, "text", "A title's text"); }),
              "BAD_REQUEST A title's text is at most 2000 characters; this one has 2001. Shorten it.");
}

TEST(AgentArgs, NumbersComeFromNumbersBooleansAndWholeNumericTexts) {
    struct Case {
        json value;
        std::optional<double> number;
    } cases[] = {
        {2.5, 2.5},      {"2.5", 2.5},         {" 2.5", std::nullopt}, {"2.5 ", std::nullopt},
        {"", std::nullopt}, {true, 1.0},       {false, 0.0},          {"1e400", std::nullopt},
        {"1e-400", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"-0x1p3", -8.0},
        {"+4", 4.0},     {"+-4", std::nullopt}, {json::array({2}), std::nullopt}, {nullptr, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(AgentArgs::number(&c.value), c.number) << c.value.dump();
    EXPECT_EQ(AgentArgs::number(json::object(), "x"), std::nullopt);
    // Whole numbers saturate instead of overflowing.
    EXPECT_EQ(AgentArgs::integer(json{{"n", 1e300}}, "n"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(AgentArgs::integer(json{{"n", -7.9}}, "n"), -7);
}

TEST(AgentArgs, FlagsMembersAndFoursCountOtherTypesAsAbsent) {
    struct Case {
        json args;
        std::optional<bool> flag;
        bool member;
        std::optional<std::array<double, 4>> four;
    } cases[] = {
        {json{{"k", true}}, true, true, std::nullopt},
        {json{{"k", false}}, false, true, std::nullopt},
        {json{{"k", 1}}, std::nullopt, true, std::nullopt},
        {json{{"k", nullptr}}, std::nullopt, true, std::nullopt},
        {json{{"k", {0.1, "0.2", true, 4}}}, std::nullopt, true, std::array<double, 4>{0.1, 0.2, 1, 4}},
        {json{{"k", {0.1, 0.2, 0.3}}}, std::nullopt, true, std::nullopt},
        {json{{"k", {0.1, 0.2, "x", 0.4}}}, std::nullopt, true, std::nullopt},
        {json{{"other", true}}, std::nullopt, false, std::nullopt},
        {json::array({true}), std::nullopt, false, std::nullopt},
        {json("k"), std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AgentArgs::boolean(c.args, "k"), c.flag) << c.args.dump();
        EXPECT_EQ(AgentArgs::member(c.args, "k") != nullptr, c.member) << c.args.dump();
        EXPECT_EQ(AgentArgs::four(c.args, "k"), c.four) << c.args.dump();
    }
}

TEST(AgentArgs, ColoursAreSixHexDigits) {
    const ostrel::Rgb blue = AgentArgs::rgb("#0A84FF");
    EXPECT_EQ(blue, (ostrel::Rgb{10 / 255.0f, 132 / 255.0f, 1.0f}));
    EXPECT_EQ(AgentArgs::rgb("0a84ff"), blue);
    for (const std::string bad : {"#0A84F", "#FFF", "##0A84FF", " 0A84FF", "#0A84FG"})
        EXPECT_EQ(refusalText([&] { AgentArgs::rgb(bad); }), "BAD_REQUEST A colour is #RRGGBB, not “" + bad + "”.");
}

TEST(AgentArgs, GroupsAndTargets) {
    EXPECT_EQ(AgentArgs::group(json{{"undo_group", ""}}), std::nullopt);
    EXPECT_EQ(AgentArgs::group(json{{"undo_group", 4}}), std::nullopt);
    EXPECT_EQ(AgentArgs::group(json{{"undo_group", std::string(45, 'g')}}), std::string(40, 'g'));
    EXPECT_EQ(AgentArgs::group(json{{"undo_group", "é" + std::string(39, 'x') + "yz"}}), "é" + std::string(39, 'x'));

    const ostrel::Uuid a = ostrel::Uuid::random(), b = ostrel::Uuid::random();
    const std::string lowerA = ostrel::TextUnits::lowercased(a.string());
    EXPECT_EQ(AgentArgs::targets(json{{"ids", {lowerA, a.string()}}}, {a, b}), (std::vector<ostrel::Uuid>{a, a}));
    EXPECT_EQ(AgentArgs::targets(json{{"ids", {b.string(), 3}}, {"id", a.string()}}, {a, b}),
              (std::vector<ostrel::Uuid>{a}));
    EXPECT_EQ(refusalText([&] { AgentArgs::targets(json{{"ids", json::array()}, {"id", a.string()}}, {a}); }),
              "BAD_REQUEST Say which: id (or ids), from describe_project.");
    EXPECT_EQ(refusalText([&] { AgentArgs::targets(json{{"id", "abc"}}, {a}); }),
              "NOT_FOUND Nothing in the project has id abc: describe_project lists them.");
}

TEST(AgentArgs, ALockedLaneRefusesWithItsTitle) {
    test::ModelRig rig;
    EXPECT_EQ(refusalText([&] { accepted(laneOpen(rig.m(), ostrel::TrackLane::effects)); }), "none");
    rig.m().setLocked(ostrel::TrackLane::effects, true);
    EXPECT_EQ(refusalText([&] { accepted(laneOpen(rig.m(), ostrel::TrackLane::effects)); }),
              "LOCKED The Sound Effects row is locked on the timeline; the user has to unlock it first.");
}

// Every number argument the tools describe in seconds is one the time check holds,
// so a key added to a tool cannot slip past a day unseen.
TEST(AgentArgs, EveryArgumentInSecondsIsHeldToADay) {
    // Whose seconds sit inside a structure the op reads itself: the logo's
    // area, whose other members are fractions.
    const std::string_view structured[] = {"logo_from_recording", "rotation_markers"};
    std::vector<std::string> missed;
    std::function<void(const ostrel::AgentVocabulary::PropertyRow&)> look =
        [&](const ostrel::AgentVocabulary::PropertyRow& row) {
            for (const auto& inner : row.itemProperties) look(inner);
            if (std::find(std::begin(structured), std::end(structured), row.key) != std::end(structured)) return;
            const bool numbers = row.type == "number" || row.type == "integer" ||
                                 std::find(row.items.begin(), row.items.end(), "number") != row.items.end();
            if (numbers && row.description.find("second") != std::string_view::npos &&
                !AgentArgs::holdsSeconds(row.key))
                missed.emplace_back(row.key);
        };
    for (const auto& tool : ostrel::AgentVocabulary::tools())
        for (const auto& row : tool.properties) look(row);
    EXPECT_TRUE(missed.empty()) << ::testing::PrintToString(missed);
    EXPECT_EQ(refusalText([] { AgentArgs::timesWithin(json{{"shots", {{{"to", 86401}}}}}); }),
              "BAD_REQUEST “to” is 86401.0 s, past the longest a project runs (86400 s, a day). Send a time within it.");
}

}  // namespace
}  // namespace nimbalo
