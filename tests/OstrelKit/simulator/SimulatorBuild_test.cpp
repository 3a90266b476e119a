#include <fstream>

#include "OstrelKit/simulator/SimulatorApps.h"
#include "support/FakeSimulatorWorld.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace simulator_build_test {

using Json = nlohmann::json;

class SimulatorBuild : public fakes::FakeSimulatorWorld {
protected:
    fakes::Outcome<fs::path> build(const fs::path& project, std::optional<std::string> scheme) {
        return finish(SimulatorApps::build(clock, project, std::move(scheme), device, root / "Derived", log));
    }
    static Json builds(Json more) {
        more["args"] = {"xcodebuild", "-project"};
        return more;
    }
    void SetUp() override {
        FakeSimulatorWorld::SetUp();
        log = root / "xcodebuild.log";
    }
    fs::path log;
};

TEST_F(SimulatorBuild, RefusesWhatIsNoProjectWithoutRunningXcode) {
    const fs::path upper = folder("App.XCODEPROJ");
    EXPECT_EQ(build(upper, "App").error,
              upper.string() + " isn't an Xcode project (.xcodeproj) or workspace (.xcworkspace).");
    const fs::path missing = root / "Missing.xcodeproj";
    EXPECT_EQ(build(missing, "App").error,
              missing.string() + " isn't an Xcode project (.xcodeproj) or workspace (.xcworkspace).");
    EXPECT_NE(build(folder("App.xcodeproj"), "-quiet").error, "");
    EXPECT_TRUE(calls().empty());
}

TEST_F(SimulatorBuild, BuildsTheSchemeForTheSimulatorUnsigned) {
    const fs::path project = folder("App.xcodeproj");
    replies({builds({{"apps", {"App.app"}}})});
    const auto built = build(project, "App");
    EXPECT_EQ(built.value, root / "Derived/Build/Products/Debug-iphonesimulator/App.app") << built.error;
    EXPECT_EQ(calls(), (std::vector<std::vector<std::string>>{
                           {"xcodebuild", "-project", project.string(), "-scheme", "App", "-configuration", "Debug",
                            "-destination", "id=UDID-1", "-derivedDataPath", (root / "Derived").string(),
                            "CODE_SIGNING_ALLOWED=NO", "build"}}));
    EXPECT_EQ(calls()[0].size(), 13u);
}

TEST_F(SimulatorBuild, ChoosesTheAppsSchemeWhenNoneIsNamed) {
    const fs::path workspace = folder("Proj.xcworkspace");
    replies({{{"args", {"xcodebuild", "-list", "-json", "-workspace", workspace.string()}},
              {"out", R"({"workspace": {"name": "Proj", "schemes": ["AppTests", "AppWidget", "App"]}})"}},
             {{"args", {"xcodebuild", "-workspace"}}, {"apps", {"App.app"}}}});
    EXPECT_EQ(build(workspace, std::nullopt).value, root / "Derived/Build/Products/Debug-iphonesimulator/App.app");
    EXPECT_EQ(calls()[1][4], "App");

    replies({{{"args", {"xcodebuild", "-list"}}, {"out", "xcodebuild: error: no project"}, {"status", 66}}});
    EXPECT_EQ(build(workspace, std::nullopt).error,
              "Proj.xcworkspace has no schemes Xcode could list: name one with scheme.");
}

TEST(SimulatorSchemes, TheDefaultSchemeRule) {
    struct Case {
        const char* listed;
        const char* named;
        std::optional<std::string> scheme;
    };
    const std::vector<Case> cases{
        {R"({"project": {"schemes": ["AppTests", "AppWidget", "App"]}})", "Proj", "App"},
        {R"({"project": {"schemes": ["App", "AppTests"]}})", "AppTests", "AppTests"},
        {R"({"project": {"schemes": ["BTests", "ATests"]}})", "Proj", "BTests"},
        {R"({"workspace": {"schemes": ["W"]}})", "Proj", "W"},
        {R"({"project": 3, "workspace": {"schemes": ["W"]}})", "Proj", std::nullopt},
        {R"({"project": {"schemes": ["A", 1]}})", "Proj", std::nullopt},
        {R"({"project": {"schemes": []}})", "Proj", std::nullopt},
        {R"([1])", "Proj", std::nullopt},
        {R"(not Json)", "Proj", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SimulatorApps::defaultScheme(c.listed, c.named), c.scheme) << c.listed;
}

TEST_F(SimulatorBuild, AFailedBuildQuotesItsLastErrorLinesAndNamesItsLog) {
    const fs::path project = folder("App.xcodeproj");
    std::string out = "note: starting\n";
    for (int i = 1; i <= 8; ++i) out += "/src/F" + std::to_string(i) + ".swift:1: error: bad " + std::to_string(i) + "\n";
    replies({builds({{"out", out}, {"err", "** BUILD FAILED **\n"}, {"status", 65}})});
    std::string expected = "Xcode couldn't build App:";
    for (int i = 3; i <= 8; ++i) expected += "\n/src/F" + std::to_string(i) + ".swift:1: error: bad " + std::to_string(i);
    EXPECT_EQ(build(project, "App").error, expected + "\n(Xcode's log: " + log.string() + ")");

    replies({builds({{"out", "warning: only\n"}, {"status", 65}})});
    EXPECT_EQ(build(project, "App").error, "Xcode couldn't build App\n(Xcode's log: " + log.string() + ")");
}

TEST_F(SimulatorBuild, AHungBuildIsEndedAtItsLimitAndFails) {
    const fs::path project = folder("App.xcodeproj");
    replies({builds({{"hang", true}})});
    fakes::Outcome<fs::path> out;
    auto task = fakes::outcomeOf(
        SimulatorApps::build(clock, project, std::string("App"), device, root / "Derived", log), out);
    clock.advance(SimulatorApps::kBuildLimit);
    ASSERT_TRUE(fakes::pumpUntil([&] { return out.done; }));
    EXPECT_EQ(out.error, "Xcode couldn't build App\n(Xcode's log: " + log.string() + ")");
}

TEST_F(SimulatorBuild, TheBuiltAppIsTheOneNamedLikeTheSchemeElseTheNewest) {
    const fs::path project = folder("App.xcodeproj");
    replies({builds({{"apps", {"Older.app", "Newer.app", "Info.txt"}}})});
    EXPECT_EQ(build(project, "App").value, root / "Derived/Build/Products/Debug-iphonesimulator/Newer.app");

    fs::remove_all(root / "Derived");
    replies({builds({{"apps", {"Kit.framework"}}})});
    EXPECT_EQ(build(project, "App").error, "Xcode built App but no app came out of it: is it an app's scheme?");
}

}  // namespace simulator_build_test
