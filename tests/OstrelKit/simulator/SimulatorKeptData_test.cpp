#include <fstream>

#include "OstrelKit/simulator/SimulatorApps.h"
#include "support/FakeSimulatorWorld.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace simulator_kept_data_test {

using Json = nlohmann::json;

struct NotedKills final : ProcessKiller {
    std::vector<int32_t> pids;
    void kill(int32_t pid) override { pids.push_back(pid); }
};

class SimulatorKeptData : public fakes::FakeSimulatorWorld {
protected:
    void SetUp() override {
        FakeSimulatorWorld::SetUp();
        data = folder("Containers/Data");
        groupA = folder("Containers/GroupA");
        groupB = folder("Containers/GroupB");
        std::ofstream(data / "kept.txt") << "kept";
        std::ofstream(groupA / "a.txt") << "a";
        std::ofstream(groupB / "b.txt") << "b";
    }
    // The app's containers as the driver reports them, with more replies first.
    void world(const fs::path& dataOut, std::vector<fs::path> groups, std::vector<Json> more = {}) {
        std::string lines;
        for (const fs::path& g : groups) lines += "group.com.x." + g.filename().string() + "\t" + g.string() + "\n";
        more.push_back({{"args", {"simctl", "get_app_container", "UDID-1", "com.x.foo", "data"}},
                        {"out", dataOut.string() + "\n"}, {"status", dataOut.empty() ? 1 : 0}});
        more.push_back({{"args", {"simctl", "get_app_container", "UDID-1", "com.x.foo", "groups"}}, {"out", lines}});
        replies(more);
    }
    std::optional<SimulatorApps::KeptData> keep(int64_t atMost = 400) {
        return finish(SimulatorApps::keepData(clock, CancelToken(), "com.x.foo", device, atMost)).value.value();
    }
    bool restore(const SimulatorApps::KeptData& kept, ProcessKiller& killer = noProcessKiller()) {
        return finish(SimulatorApps::restore(clock, CancelToken(), kept, "com.x.foo", device, killer)).value.value();
    }
    bool terminated() const {
        for (const auto& call : calls())
            if (call.size() > 1 && call[1] == "terminate") return true;
        return false;
    }
    static Json measured(const std::string& kilobytes) {
        return {{"tool", "du"}, {"args", {"-sk"}}, {"out", kilobytes + "\t/somewhere\nnot a number\n"}};
    }

    fs::path data, groupA, groupB;
};

TEST_F(SimulatorKeptData, FindsOnlyFoldersThatAreSafeToTouch) {
    const fs::path link = root / "Containers" / "Link";
    fs::create_directory_symlink(groupA, link);
    std::ofstream(root / "Containers" / "file") << "x";
    world(data, {groupA, link, root / "Containers" / "file", "relative/folder", root / "Containers/../Containers/GroupB",
                 "/", groupB});
    EXPECT_EQ(finish(SimulatorApps::dataFolders(clock, "com.x.foo", device)).value,
              (std::vector<fs::path>{data, groupA, groupB}));

    // Neither a data container nor groups: nothing kept, and the app is left running.
    world("", {});
    EXPECT_FALSE(keep());
    EXPECT_FALSE(terminated());
    // A data container reported as "/" is never one.
    world("/", {});
    EXPECT_FALSE(keep());
    EXPECT_FALSE(terminated());
}

TEST_F(SimulatorKeptData, KeepsDataWhoseWholeMegabytesAreWithinTheLimit) {
    world(data, {}, {measured("410624")});
    EXPECT_FALSE(keep(400));
    EXPECT_TRUE(leftIn("kestrune-kept-").empty());
    world(data, {}, {measured("410623")});
    const auto kept = keep(400);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->folders.size(), 1u);
    EXPECT_EQ(kept->folders[0].container, data);
    EXPECT_EQ(kept->folders[0].copy.filename(), "0");
    EXPECT_TRUE(kept->folders[0].copy.parent_path().filename().string().starts_with("kestrune-kept-"));
    EXPECT_TRUE(fs::exists(kept->folders[0].copy / "kept.txt"));
    SimulatorApps::discard(*kept);
    EXPECT_TRUE(leftIn("kestrune-kept-").empty());

    // A limit of 0 still keeps less than a megabyte; du here is the real one.
    world(data, {groupA});
    const auto small = keep(0);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->folders.size(), 2u);
    const auto measure = calls();
    EXPECT_NE(std::find(measure.begin(), measure.end(), std::vector<std::string>{"-sk", data.string(), groupA.string()}),
              measure.end());
}

TEST_F(SimulatorKeptData, AFailedCopyKeepsNothingAndLeavesNoFolder) {
    world(data, {groupA, groupB}, {{{"tool", "ditto"}, {"args", {groupA.string()}}, {"status", 1}}});
    EXPECT_FALSE(keep());
    EXPECT_TRUE(leftIn("kestrune-kept-").empty());
    int copies = 0;
    for (const auto& call : calls()) copies += call.size() == 2 && call[0] != "-sk";
    EXPECT_EQ(copies, 2);  // the third is never tried
}

TEST_F(SimulatorKeptData, RestorePutsTheKeptDataBackInPlaceOfWhatCameAfter) {
    world(data, {groupA});
    const auto kept = keep();
    ASSERT_TRUE(kept);
    std::ofstream(data / "later.txt") << "made while exploring";
    fs::create_directories(data / "Library" / "Caches");
    std::ofstream(groupA / "a.txt") << "changed";
    EXPECT_TRUE(restore(*kept));
    EXPECT_FALSE(fs::exists(data / "later.txt"));
    EXPECT_FALSE(fs::exists(data / "Library"));
    EXPECT_TRUE(fs::exists(data / "kept.txt"));
    std::ifstream a(groupA / "a.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), "a");
    // Restoring does not use the copies up; only discarding removes them.
    EXPECT_TRUE(restore(*kept));
    SimulatorApps::discard(*kept);
    EXPECT_TRUE(leftIn("kestrune-kept-").empty());
    EXPECT_TRUE(restore({}));
}

TEST_F(SimulatorKeptData, AMissingCopyOrAReplacedContainerIsNotPutBack) {
    world(data, {groupA, groupB});
    const auto kept = keep();
    ASSERT_TRUE(kept);
    fs::remove_all(kept->folders[1].copy);
    std::ofstream(data / "later.txt") << "x";
    // The folder at GroupB's path is another one now: never emptied.
    // The old one is kept aside, so the new one cannot reuse its inode.
    fs::rename(groupB, root / "Containers" / "OldB");
    fs::create_directories(groupB);
    std::ofstream(groupB / "theirs.txt") << "x";
    EXPECT_FALSE(restore(*kept));
    EXPECT_FALSE(fs::exists(data / "later.txt"));
    EXPECT_TRUE(fs::exists(data / "kept.txt"));
    EXPECT_TRUE(fs::exists(groupB / "theirs.txt"));
    EXPECT_FALSE(fs::exists(groupB / "b.txt"));

    // A record naming "/" is never acted on.
    SimulatorApps::KeptData forged{{{"/", kept->folders[0].copy, 0, 0}}};
    EXPECT_FALSE(restore(forged));
    SimulatorApps::discard(*kept);
}

TEST_F(SimulatorKeptData, PreferencesDaemonsGoToTheKillerAlone) {
    world(data, {}, {{{"args", {"simctl", "spawn", "UDID-1", "launchctl", "list"}},
                      {"out", "123\t0\tcom.apple.cfprefsd.xpc.daemon\n-\t0\tcom.apple.cfprefsd.xpc.agent\n"
                              "1\t0\tcom.apple.cfprefsd.x\n77\t0\tcom.apple.other\n99999999999\t0\tcom.apple.cfprefsd\n"}}});
    const auto kept = keep();
    ASSERT_TRUE(kept);
    NotedKills killer;
    EXPECT_TRUE(restore(*kept, killer));
    EXPECT_EQ(killer.pids, (std::vector<int32_t>{123}));
    SimulatorApps::discard(*kept);
}

}  // namespace simulator_kept_data_test
