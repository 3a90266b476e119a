// The dispatch's order and the environment's reading: presence counts, even
// empty; numbers are whole texts; shapes are named by case.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "NimbaloApp/shell/scripted/Dispatch.h"

namespace nimbalo::ShotScript {
namespace dispatch_test {
namespace {

ShotEnv env(std::map<std::string, std::string> vars) {
    vars.emplace("NIMBALO_SHOTS", "/tmp/shots");
    return ShotEnv{std::move(vars)};
}

struct Case {
    std::map<std::string, std::string> vars;
    int row;
    Opening opening;
};

TEST(ShotDispatch, EveryRowChosenByItsVariables) {
    const std::string out = "NIMBALO_OUT";
    const std::vector<Case> cases{
        {{{"NIMBALO_SITE_STEPS", "a.mov"}}, 1, Opening::dark},
        {{{"NIMBALO_FEATURES", ""}}, 2, Opening::dark},
        {{{"NIMBALO_TEXT", ""}}, 3, Opening::dark},
        {{{"NIMBALO_PRESETS", ""}}, 4, Opening::dark},
        {{{"NIMBALO_DIRECT", ""}}, 5, Opening::dark},
        {{{"NIMBALO_CLIPS", ""}}, 6, Opening::dark},
        {{{"NIMBALO_AUDIO", ""}, {"NIMBALO_MUSIC", ""}, {"NIMBALO_SOUND", ""}}, 7, Opening::dark},
        {{{"NIMBALO_TITLEBAR", "a.mov"}}, 8, Opening::file},
        {{{"NIMBALO_POLISH", "a.mov"}}, 9, Opening::file},
        {{{"NIMBALO_TIMELINE", "a.mov"}}, 10, Opening::file},
        {{{"NIMBALO_RUVI", "a.mov"}}, 11, Opening::file},
        {{{"NIMBALO_BAKE", "a.mov"}}, 12, Opening::file},
        {{{"NIMBALO_PROJECT", "a.mov"}, {out, "o"}}, 13, Opening::file},
        {{{"NIMBALO_EXPORT", "a.mov"}, {out, "o"}}, 14, Opening::file},
        {{{"NIMBALO_FRAMINGS", "a.mov"}, {out, "o"}}, 15, Opening::file},
        {{{"NIMBALO_TEMPLATES", "a.mov"}, {out, "o"}}, 16, Opening::file},
        {{{"NIMBALO_RECORD", "2.5"}}, 17, Opening::none},
        {{{"NIMBALO_BATCH", "a.mov"}, {out, "o"}}, 18, Opening::light},
        {{{"NIMBALO_SKIM", "a.mov"}}, 19, Opening::light},
        {{{"NIMBALO_COMMANDS", "a.mov"}}, 20, Opening::light},
        {{{"NIMBALO_AUTODIRECT", "a.mov"}}, 21, Opening::light},
        {{{"NIMBALO_KEYS", "a.mov"}}, 22, Opening::light},
        {{{"NIMBALO_UNDO", "a.mov"}}, 23, Opening::file},
        {{{"NIMBALO_PRIVACY", "a.mov"}}, 24, Opening::light},
        {{{"NIMBALO_CAMERA", "a.mov"}}, 25, Opening::light},
        {{{"NIMBALO_EDITS", "a.mov"}}, 26, Opening::light},
        {{{"NIMBALO_TITLES", "a.mov"}}, 27, Opening::light},
        {{{"NIMBALO_AUDIO", ""}, {"NIMBALO_MUSIC", ""}}, 28, Opening::light},
        {{{"NIMBALO_TAPS", "a.mov"}}, 29, Opening::light},
        {{}, 30, Opening::light},
        // The order decides between rows, and a row's missing partner skips it.
        {{{"NIMBALO_SITE_STEPS", ""}, {"NIMBALO_TITLEBAR", ""}}, 1, Opening::dark},
        {{{"NIMBALO_PROJECT", "p"}, {"NIMBALO_EXPORT", "e"}, {out, "o"}}, 13, Opening::file},
        {{{"NIMBALO_PROJECT", "p"}, {"NIMBALO_EXPORT", "e"}}, 30, Opening::light},
        {{{"NIMBALO_AUDIO", ""}}, 30, Opening::light},
        {{{"NIMBALO_AUDIO", ""}, {"NIMBALO_SOUND", ""}}, 30, Opening::light},
        {{{"NIMBALO_RECORD", "abc"}, {"NIMBALO_BATCH", "b"}, {out, "o"}}, 18, Opening::light},
        {{{"NIMBALO_RECORD", " 5"}}, 30, Opening::light},
        {{{"NIMBALO_BATCH", "b"}, {"NIMBALO_SKIM", "s"}}, 19, Opening::light},
    };
    std::vector<bool> seen(31, false);
    for (const Case& c : cases) {
        const Choice choice = choose(env(c.vars));
        std::string named;
        for (const auto& [k, v] : c.vars) named += k + " ";
        EXPECT_EQ(choice.row, c.row) << named;
        EXPECT_EQ(choice.opening, c.opening) << named;
        if (choice.row == c.row) seen[size_t(c.row)] = true;
    }
    for (int row = 1; row <= 30; ++row) EXPECT_TRUE(seen[size_t(row)]) << "row " << row;
    // The chosen row names the variable whose value its scenario opens.
    EXPECT_EQ(choose(env({{"NIMBALO_PROJECT", "p"}, {"NIMBALO_EXPORT", "e"}, {out, "o"}})).variable, "NIMBALO_PROJECT");
    EXPECT_EQ(choose(env({})).scenario, Scenario::defaultShots);
}

TEST(ShotDispatch, ShotsSwitchesTheRunOnEvenEmpty) {
    EXPECT_FALSE(requested(ShotEnv{{{"NIMBALO_INPUT", "a.mov"}}}));
    EXPECT_TRUE(requested(ShotEnv{{{"NIMBALO_SHOTS", ""}}}));
    EXPECT_TRUE(directsOnOpen(env({{"NIMBALO_TEMPLATES", ""}})));
    EXPECT_FALSE(directsOnOpen(env({{"NIMBALO_SKIM", "a"}})));
}

TEST(ShotEnvReading, NumbersShapesAndPaths) {
    const ShotEnv e{{{"N", "2.5"}, {"HEX", "0x10"}, {"NAN", "nan"}, {"SP", " 5"}, {"A", "portrait"}, {"RAW", "9:16"},
                     {"REL", "clips/a.mov"}, {"ABS", "/x/a.mov"}}};
    EXPECT_EQ(e.number("N"), 2.5);
    for (const char* unset : {"HEX", "NAN", "SP", "MISSING"}) EXPECT_FALSE(e.number(unset)) << unset;
    EXPECT_EQ(e.aspect("A"), ostrel::OutputAspect::portrait);
    EXPECT_FALSE(e.aspect("RAW"));
    EXPECT_EQ(aspectCaseName(ostrel::OutputAspect::appStore886), "appStore886");
    EXPECT_EQ(e.path("ABS"), std::filesystem::path("/x/a.mov"));
    EXPECT_TRUE(e.path("REL")->is_absolute());
    EXPECT_EQ(e.path("REL")->filename(), "a.mov");
}

}  // namespace
}  // namespace dispatch_test
}  // namespace nimbalo::ShotScript
