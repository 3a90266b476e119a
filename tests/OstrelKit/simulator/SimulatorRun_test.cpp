#include <csignal>
#include <fstream>
#include <iterator>

#include "OstrelKit/simulator/SimulatorApps.h"
#include "support/FakeSimulatorWorld.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace simulator_run_test {

using Ran = SimulatorApps::Ran;

class SimulatorRun : public fakes::FakeSimulatorWorld {
protected:
    // Starts a run now, for a test that moves the clock itself.
    ostrel::Task<> start(fakes::Outcome<Ran>& out, std::string tool, std::vector<std::string> args, double within,
                         std::optional<fs::path> log = std::nullopt) {
        return fakes::outcomeOf(SimulatorApps::run(clock, std::move(tool), std::move(args), within, std::move(log)),
                                out);
    }
    Ran runShell(const std::string& script, std::optional<fs::path> log = std::nullopt) {
        // Named: this compiler mis-copies a braced temporary passed to a coroutine.
        std::vector<std::string> args{"-c", script};
        auto out = finish(SimulatorApps::run(clock, "/bin/sh", std::move(args), 30, std::move(log)));
        return out.value.value_or(Ran{});
    }
    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SimulatorRun, AToolThatCannotStartAnswersWithoutThrowing) {
    std::vector<std::string> args{"simctl"};
    const Ran ran = finish(SimulatorApps::run(clock, "/nonexistent/xcrun", std::move(args), 30)).value.value();
    EXPECT_EQ(ran.status, -1);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, "/nonexistent/xcrun couldn't be started");
    EXPECT_FALSE(ran.ok());
}

TEST_F(SimulatorRun, ATimeLimitEndsTheToolOnTheCallersClock) {
    fakes::Outcome<Ran> polite;
    auto task = start(polite, "/bin/sleep", {"5"}, 0.3);
    clock.advance(0.29);
    EXPECT_FALSE(polite.done);
    clock.advance(0.01);
    ASSERT_TRUE(fakes::pumpUntil([&] { return polite.done; }));
    EXPECT_DOUBLE_EQ(clock.now(), 0.3);
    EXPECT_EQ(polite.value->status, SIGTERM);
    EXPECT_TRUE(polite.value->timedOut);
    EXPECT_FALSE(polite.value->ok());

    // Deaf to SIGTERM, and even ending well after it: killed 2 s later, and a failure.
    const fs::path ready = root / "ready";
    fakes::Outcome<Ran> deaf;
    auto second = start(deaf, "/bin/sh", {"-c", "trap 'exit 0' INT; trap '' TERM; : > " + ready.string() +
                                                    "; while :; do sleep 1; done"},
                        1);
    ASSERT_TRUE(fakes::pumpUntil([&] { return fs::exists(ready); }));
    clock.advance(1);
    EXPECT_FALSE(deaf.done);
    clock.advance(1.99);
    EXPECT_FALSE(deaf.done);
    clock.advance(0.01);
    ASSERT_TRUE(fakes::pumpUntil([&] { return deaf.done; }));
    EXPECT_EQ(deaf.value->status, SIGKILL);
    EXPECT_TRUE(deaf.value->timedOut);
}

TEST_F(SimulatorRun, GathersBothChannelsWholeWhileTheToolWrites) {
    // 8 MB on each at once: more than a pipe holds, so both must be read as it runs.
    const Ran ran = runShell("head -c 8000000 /dev/zero | tr '\\0' e >&2 & head -c 8000000 /dev/zero | tr '\\0' o; wait");
    EXPECT_TRUE(ran.readable());
    EXPECT_EQ(ran.out, std::string(8000000, 'o'));
    EXPECT_EQ(ran.err, std::string(8000000, 'e'));
}

TEST_F(SimulatorRun, ALogFileTakesBothChannelsAndHoldsOnlyThisRun) {
    const fs::path log = root / "build.log";
    std::ofstream(log) << "an older run's long output\n";
    const Ran ran = runShell("echo out; echo err >&2; echo more", log);
    EXPECT_TRUE(ran.ok());
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, "");
    EXPECT_EQ(contents(log), "out\nerr\nmore\n");

    // A log that cannot be made: the output comes back in memory.
    const Ran inMemory = runShell("echo out; echo err >&2", root / "missing" / "build.log");
    EXPECT_EQ(inMemory.out, "out\n");
    EXPECT_EQ(inMemory.err, "err\n");
}

TEST_F(SimulatorRun, DecodesOutputAsUtf8WithReplacements) {
    const Ran ran = runShell("printf 'caf\\303\\251 \\377ok\\n'; printf '\\300' >&2; exit 3");
    EXPECT_EQ(ran.status, 3);
    EXPECT_EQ(ran.out, "café \xEF\xBF\xBDok\n");
    EXPECT_EQ(ran.err, "\xEF\xBF\xBD");
}

TEST(SimulatorIds, BundleAndDeviceIdsAreCheckedBeforeAnyCommand) {
    struct Case {
        const char* text;
        bool bundle;
        bool device;
    };
    for (const Case& c : std::initializer_list<Case>{{"com.x.foo", true, false},
                                                     {"com.x-y_z.9", true, false},
                                                     {"A1B2-C3D4", true, true},
                                                     {"-rf", false, false},
                                                     {"a b", false, false},
                                                     {"", false, false},
                                                     {"com.x/../y", false, false},
                                                     {"com.x;rm", false, false}}) {
        EXPECT_EQ(SimulatorApps::isBundleID(c.text), c.bundle) << c.text;
        EXPECT_EQ(SimulatorApps::isDeviceID(c.text), c.device) << c.text;
    }
}

}  // namespace simulator_run_test
