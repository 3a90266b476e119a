// The whole editor making a video of an app by itself: the agent's
// make_for_app over the fake driver, the fake pose tool and an app world of
// three tabs, under the rules alone, into a real window, its make-video and
// its export of the website video.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "../editing/exports/MovieProbe.h"
#include "MakeForAppWhole.h"
#include "support/EventPump.h"
#include "support/FakeToolPids.h"
#include "support/TextFiles.h"

namespace make_for_app_whole_test {

using namespace make_for_app_whole;

TEST(MakeForAppWhole, ATakeOfThreeTabsBecomesOneWebsiteVideo) {
    FakeSimulator simulator(KESTRUNE_FAKE_TOOLS, FOLDCAST_FAKE);
    ASSERT_EQ(simulator.error, "");
    TakeParts parts;
    const fs::path out = simulator.root / "out";
    fs::create_directories(out);
    {
        // No recording opens at the start: the take opens its own.
        EditorWholeRig rig([](const fs::path&) { return std::string(); }, parts.wiring(simulator));
        ASSERT_TRUE(rig.error.empty()) << rig.error;

        Made made;
        ostrel::TaskScope scope;
        const Json args = {{"bundle_id", "com.foo"}, {"destinations", {"website"}}, {"folder", out.string()}};
        // What exploring changed in the app's data, for the take to put back.
        auto progress = [&](const std::string& line) {
            if (line.starts_with("Recording ")) std::ofstream(simulator.data / "saved.txt") << "changed by exploring";
        };
        scope.keep(making(rig.agents.get(), args, &made, progress));
        ASSERT_TRUE(fakes::pumpUntil([&] { return made.done; }, std::chrono::seconds(600), [&] { parts.pace(); }));
        ASSERT_TRUE(made.value) << made.error;
        const Json& result = *made.value;
        EXPECT_EQ(result["chosen_by"], "rules") << result.dump();
        EXPECT_EQ(result["steps"], Json::array({"tap \u201CLibrary\u201D", "tap \u201CSearch\u201D", "tap \u201CToday\u201D"}))
            << result.dump();
        ASSERT_EQ(result["exported"].size(), 1u) << result.dump();
        const fs::path exported = result["exported"][0].get<std::string>();
        EXPECT_EQ(exported.parent_path(), out);
        EXPECT_EQ(exported.extension(), ".mp4");
        const nimbalo::test::Probe movie = nimbalo::test::probe(exported);
        EXPECT_EQ(movie.codec, AV_CODEC_ID_H264);
        EXPECT_EQ(movie.width, 1920);
        EXPECT_EQ(movie.height, 1080);
        EXPECT_GT(movie.seconds, 0);

        // The simulator put back as it was found, by the clean-up that
        // follows the answer.
        const auto& log = result["log"];
        EXPECT_NE(std::find(log.begin(), log.end(), "put Foo's data back as it was"), log.end()) << log.dump();
        EXPECT_TRUE(fakes::pumpUntil(
            [&] { return simulator.called({"simctl", "status_bar", "UDID-1", "clear"}) && simulator.keptCopies() == 0; },
            std::chrono::seconds(60), [&] { parts.clock.advance(0.05); }));
        EXPECT_EQ(slurp(simulator.data / "saved.txt"), "as the user left it");
    }
    parts.clock.advance(30);
    fakes::pumpUntil([&] { return fakes::livingFakeTools(simulator.root / "pids").empty(); }, std::chrono::seconds(60),
                     [&] { parts.clock.advance(0.05); });
    EXPECT_TRUE(fakes::livingFakeTools(simulator.root / "pids").empty());
}

}  // namespace make_for_app_whole_test
