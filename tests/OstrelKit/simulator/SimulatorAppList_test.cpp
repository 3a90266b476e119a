#include <fstream>

#include "OstrelKit/simulator/SimulatorApps.h"
#include "support/FakeSimulatorWorld.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace simulator_app_list_test {

using Json = nlohmann::json;

using Calls = std::vector<std::vector<std::string>>;

constexpr const char* kListing = R"({
    "com.apple.mobilesafari" =     {
        ApplicationType = System;
        CFBundleDisplayName = Safari;
    };
    "com.apple.x" = { ApplicationType = User; CFBundleName = X; };
    "com.x.beta" = { ApplicationType = User; CFBundleDisplayName = Beta; CFBundleName = Other; Path = "/p/beta.app"; };
    "com.x.alpha" = { ApplicationType = User; CFBundleName = alpha; Bundle = "file:///p/al%20pha.app/"; };
    "com.x.plain" = { ApplicationType = User; CFBundleDisplayName = ( ); };
    "com.x.system" = { ApplicationType = System; };
})";

class SimulatorAppList : public fakes::FakeSimulatorWorld {
protected:
    // An installed app's bundle folder with its information list.
    fs::path appFolder(const std::string& name, const std::string& id, const std::string& extra = "") {
        const fs::path app = folder("Installed/" + name);
        std::ofstream(app / "Info.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                          << "<key>CFBundleIdentifier</key><string>" << id << "</string>" << extra
                                          << "</dict></plist>";
        std::ofstream(app / "App") << "binary";
        return app;
    }
    static Json listed(const std::string& out, int status = 0) {
        return {{"args", {"simctl", "listapps", "UDID-1"}}, {"out", out}, {"status", status}};
    }
};

TEST_F(SimulatorAppList, ListsUserAppsByNameWithTheirFolders) {
    replies({listed(kListing)});
    const auto apps = finish(SimulatorApps::installed(clock, device));
    ASSERT_TRUE(apps.value) << apps.error;
    EXPECT_EQ(*apps.value, (std::vector<SimulatorApp>{{"com.x.alpha", "alpha", "/p/al pha.app"},
                                                      {"com.x.beta", "Beta", "/p/beta.app"},
                                                      {"com.x.plain", "com.x.plain", std::nullopt}}));
    EXPECT_EQ(calls(), (Calls{{"simctl", "listapps", "UDID-1"}}));

    // Only system apps: an empty list, not a failure.
    const auto onlySystem = SimulatorApps::appsIn("{ \"com.apple.a\" = { }; \"b.c\" = { ApplicationType = System; }; }");
    ASSERT_TRUE(onlySystem);
    EXPECT_TRUE(onlySystem->empty());
}

TEST_F(SimulatorAppList, AListThatFailsOrIsNoDictionaryOfDictionariesFails) {
    const std::string message = "iPhone 15's apps couldn't be listed. Is it still running?";
    for (const Json& reply : {listed(kListing, 1), listed("not a list {"), listed("{ a = b; }"), listed("( )")}) {
        replies({reply});
        EXPECT_EQ(finish(SimulatorApps::installed(clock, device)).error, message) << reply.dump();
    }
}

TEST_F(SimulatorAppList, InstallsAnAppFolderAndRefusesOtherFolders) {
    const fs::path app = appFolder("Foo.app", "com.x.foo");
    EXPECT_EQ(finish(SimulatorApps::install(clock, app, device)).value, "com.x.foo");
    EXPECT_EQ(calls(), (Calls{{"simctl", "install", "UDID-1", app.string()}}));

    replies({{{"args", {"simctl", "install"}}, {"err", "  wrong arch\n"}, {"status", 1}}});
    EXPECT_EQ(finish(SimulatorApps::install(clock, app, device)).error,
              "Foo.app couldn't be installed on iPhone 15: wrong arch (is it built for the simulator?)");

    // No app there, or one whose identifier could become an option: refused before any command.
    const size_t before = calls().size();
    const fs::path empty = folder("Empty.app");
    EXPECT_EQ(finish(SimulatorApps::install(clock, empty, device)).error, empty.string() + " isn't an app (.app).");
    const fs::path odd = appFolder("Odd.app", "-rf");
    EXPECT_NE(finish(SimulatorApps::install(clock, odd, device)).error, "");
    EXPECT_EQ(calls().size(), before);
}

TEST_F(SimulatorAppList, AFreshLaunchReinstallsACopyOfTheInstalledBundle) {
    const fs::path app = appFolder("Foo.app", "com.x.foo");
    replies({{{"args", {"simctl", "get_app_container", "UDID-1", "com.x.foo", "app"}}, {"out", app.string() + "\n"}}});
    const auto launched = finish(SimulatorApps::launch(clock, "com.x.foo", device, true));
    EXPECT_TRUE(launched.value) << launched.error;
    const Calls got = calls();
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[1], (std::vector<std::string>{"simctl", "uninstall", "UDID-1", "com.x.foo"}));
    ASSERT_EQ(got[2].size(), 4u);
    EXPECT_EQ(got[2][1], "install");
    EXPECT_TRUE(fs::path(got[2][3]).parent_path().filename().string().starts_with("kestrune-fresh-"));
    EXPECT_EQ(fs::path(got[2][3]).filename(), "Foo.app");
    EXPECT_EQ(got[3], (std::vector<std::string>{"simctl", "terminate", "UDID-1", "com.x.foo"}));
    EXPECT_EQ(got[4], (std::vector<std::string>{"simctl", "launch", "UDID-1", "com.x.foo"}));
    EXPECT_TRUE(leftIn("kestrune-fresh-").empty());
}

TEST_F(SimulatorAppList, AFailedFreshReinstallKeepsTheOnlyCopyAndSaysWhere) {
    const fs::path app = appFolder("Foo.app", "com.x.foo");
    replies({{{"args", {"simctl", "get_app_container"}}, {"out", app.string()}},
             {{"args", {"simctl", "install"}}, {"err", "no room"}, {"status", 1}}});
    const auto launched = finish(SimulatorApps::launch(clock, "com.x.foo", device, true));
    const auto left = leftIn("kestrune-fresh-");
    ASSERT_EQ(left.size(), 1u);
    const fs::path copy = root / "tmp" / left[0] / "Foo.app";
    EXPECT_TRUE(fs::exists(copy / "App"));
    EXPECT_EQ(launched.error, "Foo.app couldn't be installed on iPhone 15: no room (is it built for the simulator?) "
                              "com.x.foo is no longer installed; its copy is kept in " + copy.string() + ".");
}

TEST_F(SimulatorAppList, AFreshLaunchOfAnAppNotInstalledFailsAndLeavesNothing) {
    for (const std::string& out : {std::string(""), std::string("/"), std::string("relative/Foo.app")}) {
        replies({{{"args", {"simctl", "get_app_container"}}, {"out", out}, {"status", out.empty() ? 2 : 0}}});
        EXPECT_EQ(finish(SimulatorApps::launch(clock, "com.x.foo", device, true)).error,
                  "com.x.foo isn't installed on iPhone 15.");
    }
    EXPECT_TRUE(leftIn("kestrune-fresh-").empty());
    for (const auto& call : calls()) EXPECT_EQ(call[1], "get_app_container");

    // A plain launch of an app that is not running: the terminate's failure is fine.
    replies({{{"args", {"simctl", "terminate"}}, {"status", 3}},
             {{"args", {"simctl", "launch"}}, {"err", "gone\n"}, {"status", 4}}});
    EXPECT_EQ(finish(SimulatorApps::launch(clock, "com.x.foo", device, false)).error,
              "com.x.foo couldn't be opened on iPhone 15: gone");
}

TEST_F(SimulatorAppList, BundleIdsThatCouldBecomeOptionsAreRefusedBeforeAnyCommand) {
    for (const std::string& id : {std::string("-rf"), std::string("a b")}) {
        EXPECT_NE(finish(SimulatorApps::launch(clock, id, device, true)).error, "");
        EXPECT_FALSE(finish(SimulatorApps::isRunning(clock, id, device)).value.value());
    }
    SimulatorDevice odd{"--set", "Odd"};
    EXPECT_NE(finish(SimulatorApps::installed(clock, odd)).error, "");
    EXPECT_TRUE(finish(SimulatorApps::running(clock, odd)).value->empty());
    EXPECT_TRUE(calls().empty());
}

TEST_F(SimulatorAppList, RunningAppsComeFromTheServiceList) {
    replies({{{"args", {"simctl", "spawn", "UDID-1", "launchctl", "list"}},
              {"out", "PID\tStatus\tLabel\n123\t0\tUIKitApplication:com.x.y[ab12][rb] more\n-\t0\tcom.apple.other\n"
                      "9\t0\tUIKitApplication:com.x.no-bracket\n456\t0\tUIKitApplication:com.x.yz[cd]\n"}}});
    EXPECT_EQ(finish(SimulatorApps::running(clock, device)).value, (std::vector<std::string>{"com.x.y", "com.x.yz"}));
    EXPECT_FALSE(finish(SimulatorApps::isRunning(clock, "com.x", device)).value.value());
    EXPECT_TRUE(finish(SimulatorApps::isRunning(clock, "com.x.y", device)).value.value());
}

TEST_F(SimulatorAppList, LocationUseComesFromTheAppsInformation) {
    const fs::path maps =
        appFolder("Maps.app", "com.x.maps", "<key>NSLocationWhenInUseUsageDescription</key><string>x</string>");
    const fs::path notes = appFolder("Notes.app", "com.x.notes");
    EXPECT_TRUE(SimulatorApps::usesLocation({"com.x.maps", "Maps", maps.string()}));
    EXPECT_FALSE(SimulatorApps::usesLocation({"com.x.notes", "Notes", notes.string()}));
    EXPECT_FALSE(SimulatorApps::usesLocation({"com.x.maps", "Maps", std::nullopt}));
    EXPECT_EQ(SimulatorApps::bundleID(maps), "com.x.maps");
    EXPECT_EQ(SimulatorApps::bundleID(root / "nowhere.app"), std::nullopt);
}

}  // namespace simulator_app_list_test
