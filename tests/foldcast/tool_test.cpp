#include <gtest/gtest.h>

#include <sstream>

#include "foldcast/Tool.h"
#include "foldcast/fake/FakeAccessibility.h"
#include "foldcast/fake/FakeClock.h"
#include "foldcast/fake/FakeHid.h"
#include "foldcast/system/SimulatorAccessibility.h"
#include "foldcast/system/SimulatorHid.h"

using namespace foldcast;

namespace {

const std::string usage =
    "usage: foldcast hinge <0-180> | orient <orientation> | tap <screen> <x> <y> | "
    "swipe <screen> <x1> <y1> <x2> <y2> <seconds> [flick] | hold <screen> <x> <y> <seconds> | serve\n";

// The whole program over fakes, with its standard streams in strings.
struct Program {
    fake::FakeLog log;
    fake::FakeClock clock{log};
    fake::FakeAccessibility accessibility{log};
    std::function<void(fake::FakeHid&)> setUp = [](fake::FakeHid&) {};
    int hidLoads = 0;

    std::string out, err;

    int operator()(std::vector<std::string> args, const std::string& input = "") {
        Backends backends{
            .loadHid =
                [this] {
                    ++hidLoads;
                    auto hid = std::make_unique<fake::FakeHid>(log);
                    setUp(*hid);
                    return hid;
                },
            .accessibility = accessibility,
            .clock = clock,
        };
        std::istringstream in(input);
        std::ostringstream o, e;
        ToolIo io{in, o, e};
        const int status = toolMain(args, backends, io);
        out = o.str();
        err = e.str();
        return status;
    }
};

AxApplication smallApp() {
    return {.bundleId = {.kind = AxText::Kind::plain, .text = "com.example"}, .frame = {0, 0, 100, 200}};
}

const std::string smallReport = R"({"app":"com.example","width":100,"height":200,"elements":[],"below":0})";

}  // namespace

TEST(CommandLine, NoArgumentsPrintsTheUsage) {
    Program p;
    EXPECT_EQ(p({}), 2);
    EXPECT_EQ(p.err, usage);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.hidLoads, 0);
}

TEST(CommandLine, TreeReportsBeforeAnyHidSetUp) {
    Program p;
    p.accessibility.app = smallApp();
    EXPECT_EQ(p({"tree", "ignored", "words"}), 0);
    EXPECT_EQ(p.out, smallReport + "\n");
    EXPECT_EQ(p.err, "");
    EXPECT_EQ(p.hidLoads, 0);

    Program none;
    EXPECT_EQ(none({"tree"}), 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "nothing to read\n");
}

TEST(CommandLine, StartUpFailures) {
    struct Case {
        const char* name;
        std::function<void(fake::FakeHid&)> setUp;
        std::string err;
    };
    const Case cases[] = {
        {"no vendor events", [](fake::FakeHid& h) { h.missing = {HidFunction::createEvent}; },
         "this simulator can't be posed from here\n"},
        {"no serialisation", [](fake::FakeHid& h) { h.missing = {HidFunction::serialize}; },
         "this simulator can't be posed from here\n"},
        {"no service class", [](fake::FakeHid& h) { h.serviceClass = false; },
         "this simulator can't be posed from here\n"},
        {"pose service not opened",
         [](fake::FakeHid& h) { h.opens = [](std::string_view, const ServiceProperties&) { return false; }; },
         "the simulator didn't take the pose service\n"},
    };
    for (const Case& c : cases) {
        for (std::vector<std::string> args : {std::vector<std::string>{"serve"}, {"hinge", "90"}}) {
            Program p;
            p.setUp = c.setUp;
            p.accessibility.app = smallApp();  // a "tree" line still needs the pose service
            EXPECT_EQ(p(args, "tree\nhinge 90\n"), 1) << c.name;
            EXPECT_EQ(p.err, c.err) << c.name;
            EXPECT_EQ(p.out, "") << c.name << ": no ready line";
        }
    }
}

TEST(CommandLine, OneShotRunsTheWordsThenWaits) {
    Program p;
    EXPECT_EQ(p({"tap", "S1", "0.5", "0.5"}), 0);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, "");
    EXPECT_EQ(p.log.lines().back(), "wait 200000");
    EXPECT_EQ(p.log.lines()[p.log.lines().size() - 2], "lift S1 0.5 0.5");

    for (std::vector<std::string> args : {std::vector<std::string>{"hinge"}, {"orient", "up"}, {"bogus"}}) {
        Program f;
        EXPECT_EQ(f(args), 1);
        EXPECT_EQ(f.err, "not sent\n");
        EXPECT_EQ(f.log.lines().back(), "wait 200000");
    }

    Program refused;
    refused.setUp = [](fake::FakeHid& h) { h.accepts = [](const fake::Dispatched&) { return false; }; };
    EXPECT_EQ(refused({"hinge", "90"}), 1);
    EXPECT_EQ(refused.err, "not sent\n");
}

TEST(CommandLine, OneShotTypeAndKeyWorkThoughTheUsageLeavesThemOut) {
    Program p;
    EXPECT_EQ(p({"type", "SGk="}), 0);
    EXPECT_EQ(p({"key", "escape"}), 0);
    EXPECT_EQ(p({"warm", "S1"}), 0);
}

TEST(Serve, AnswersEachLineInTurn) {
    Program p;
    p.accessibility.app = smallApp();
    const std::string input =
        "tap S1 0.5 0.5\n"
        "\n"
        "   \t \n"
        "  hinge 200  \r\n"
        "orient sideways\n"
        "tree\n"
        " tree \n"
        "tree now\n"
        "\xC3\x28 hinge 10\n"
        "hinge  10\n"
        "\xC2\xA0key return\xE2\x80\x83\n"
        "hold S1 0.5 0.5 0.1";  // no line feed at the end
    EXPECT_EQ(p({"serve", "ignored"}, input), 0);
    EXPECT_EQ(p.out,
              "ready\n"
              "ok tap S1 0.5 0.5\n"
              "ok hinge 200\n"
              "error orient sideways\n"
              "tree " + smallReport + "\nok tree\n"
              "tree " + smallReport + "\nok tree\n"
              "error tree now\n"
              "error hinge  10\n"
              "ok key return\n"
              "ok hold S1 0.5 0.5 0.1\n");
    EXPECT_EQ(p.err, "");
    EXPECT_EQ(p.log.lines().back(), "wait 200000");
}

TEST(Serve, TreeWithoutAReportIsOneErrorLine) {
    Program p;
    EXPECT_EQ(p({"serve"}, "tree\nhinge 0\n"), 0);
    EXPECT_EQ(p.out, "ready\nerror tree\nok hinge 0\n");
}

TEST(Serve, EmptyInputEndsAfterReady) {
    Program p;
    EXPECT_EQ(p({"serve"}), 0);
    EXPECT_EQ(p.out, "ready\n");
    EXPECT_EQ(p.log.lines(), (std::vector<std::string>{"open app.kestrune.foldcast", "wait 200000"}));
}

TEST(Serve, LongLinesComeInPiecesOfAtMost8191Bytes) {
    // 8,190 bytes and the line feed fit in one piece.
    const std::string fits = "hinge 9" + std::string(8190 - 7, '0');
    // 8,191 bytes: the line feed comes alone and gets no answer.
    const std::string spills = "hinge 9" + std::string(8191 - 7, '0');
    // Each piece is a line of its own.
    const std::string padded = "tap S1 0.5 0.5" + std::string(8200, ' ') + "hinge 90";
    Program p;
    EXPECT_EQ(p({"serve"}, fits + "\n" + spills + "\n" + padded + "\n"), 0);
    EXPECT_EQ(p.out, "ready\nok " + fits + "\nok " + spills + "\nok tap S1 0.5 0.5\nok hinge 90\n");
    EXPECT_EQ(p.log.lines().back(), "wait 200000");
}

TEST(Serve, APieceThatCutsACharacterIsNotUtf8) {
    // The two-byte "é" straddles the end of the first piece, so neither piece
    // is valid UTF-8 and neither is answered.
    const std::string line = std::string(8190, 'x') + "\xC3\xA9" + "yz";
    Program p;
    EXPECT_EQ(p({"serve"}, line + "\nhinge 1\n"), 0);
    EXPECT_EQ(p.out, "ready\nok hinge 1\n");
}

TEST(ReadPiece, KeepsTheLineFeedAndStopsAtTheBufferSize) {
    std::istringstream in("ab\n" + std::string(9000, 'x'));
    std::string piece;
    ASSERT_TRUE(readPiece(in, piece));
    EXPECT_EQ(piece, "ab\n");
    ASSERT_TRUE(readPiece(in, piece));
    EXPECT_EQ(piece.size(), 8191u);
    ASSERT_TRUE(readPiece(in, piece));
    EXPECT_EQ(piece.size(), 9000u - 8191u);
    EXPECT_FALSE(readPiece(in, piece));
}

// Outside a simulator the frameworks don't load: the tool says so.
TEST(SimulatorServices, AreMissingOnThisSystem) {
    system::SimulatorHid hid;
    for (int f = 0; f <= static_cast<int>(HidFunction::createKey); ++f) {
        EXPECT_FALSE(hid.has(static_cast<HidFunction>(f))) << hidFunctionName(static_cast<HidFunction>(f));
    }
    EXPECT_FALSE(hid.hasServiceClass());

    system::SimulatorAccessibility ax;
    EXPECT_FALSE(ax.load());
    const AxSettings settings = ax.settings();
    EXPECT_EQ(settings.library, nullptr);
    EXPECT_FALSE(settings.applicationEnabled);

    fake::FakeLog log;
    fake::FakeClock clock{log};
    Backends backends{
        .loadHid = [] { return std::make_unique<system::SimulatorHid>(); },
        .accessibility = ax,
        .clock = clock,
    };
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"serve"}, 1, "this simulator can't be posed from here\n"},
        {{"tap", "S1", "0.5", "0.5"}, 1, "this simulator can't be posed from here\n"},
        {{"tree"}, 1, "nothing to read\n"},
        {{}, 2, usage},
    };
    for (const Case& c : cases) {
        std::istringstream in("tap S1 0.5 0.5\n");
        std::ostringstream out, err;
        ToolIo io{in, out, err};
        EXPECT_EQ(toolMain(c.args, backends, io), c.status);
        EXPECT_EQ(err.str(), c.err);
        EXPECT_EQ(out.str(), "");
    }
}
