// Runs the built programs as clients do: arguments, pipes and exit statuses.
#include <gtest/gtest.h>


#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

fs::path program(const char* name) {
    // Test programs live in <build>/tests, the tool in <build>/foldcast.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "foldcast" / name;
}

struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "foldcast-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path); }
};

std::string slurp(const fs::path& p) {
    std::ifstream f(p);
    return {std::istreambuf_iterator<char>(f), {}};
}

}  // namespace

TEST(FoldcastProgram, ExitStatusesAndMessagesOnThisSystem) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{}, 2,
         "usage: foldcast hinge <0-180> | orient <orientation> | tap <screen> <x> <y> | swipe <screen> <x1> "
         "<y1> <x2> <y2> <seconds> [flick] | hold <screen> <x> <y> <seconds> | serve\n"},
        {{"serve"}, 1, "this simulator can't be posed from here\n"},
        {{"hinge", "90"}, 1, "this simulator can't be posed from here\n"},
        {{"tree"}, 1, "nothing to read\n"},
    };
    for (const Case& c : cases) {
        fakes::ChildProcess child(program("foldcast"), c.args);
        ASSERT_TRUE(child.started());
        EXPECT_EQ(child.wait(), c.status);
        EXPECT_EQ(child.out, "");
        EXPECT_EQ(child.err, c.err);
    }
}

TEST(FoldcastFakeProgram, ServesOneAnswerPerLineThroughPipes) {
    TempDir dir;
    const fs::path log = dir.path / "log.txt";
    const fs::path tree = dir.path / "tree.json";
    std::ofstream(tree) << R"({"app": "com.example", "frame": [0, 0, 200, 400],
        "elements": [{"label": "OK", "id": "ok", "traits": 1, "frame": [50, 100, 100, 40]}]})";
    fakes::ChildProcess child(program("foldcast_fake"), {"serve"},
                {"FOLDCAST_FAKE_LOG=" + log.string(), "FOLDCAST_FAKE_TREE=" + tree.string()});
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.line(), "ready");
    child.send("tap S1 0.5 0.25\n");
    EXPECT_EQ(child.line(), "ok tap S1 0.5 0.25");
    child.send("\n  \n orient faceup \n");
    EXPECT_EQ(child.line(), "ok orient faceup");
    child.send("tree\n");
    const std::string report = child.line();
    ASSERT_TRUE(report.starts_with("tree ")) << report;
    EXPECT_EQ(nlohmann::json::parse(report.substr(5)),
              nlohmann::json::parse(R"({"app": "com.example", "width": 200, "height": 400, "below": 0,
                  "elements": [{"label": "OK", "id": "ok", "traits": 1, "frame": [0.25, 0.25, 0.5, 0.1]}]})"));
    EXPECT_EQ(child.line(), "ok tree");
    child.send("key nothing\n");
    EXPECT_EQ(child.line(), "error key nothing");
    EXPECT_EQ(child.wait(), 0);
    EXPECT_EQ(child.unread(), "");
    EXPECT_EQ(child.err, "");
    const std::string logged = slurp(log);
    EXPECT_NE(logged.find("open app.kestrune.foldcast.touch S1\nwait 250000\ndown S1 0.5 0.25\n"),
              std::string::npos) << logged;
    EXPECT_NE(logged.find("pose orientation-picker-control enum faceup\n"), std::string::npos);
    EXPECT_TRUE(logged.ends_with("wait 200000\n"));
}

TEST(FoldcastFakeProgram, RefusalsFromTheEnvironment) {
    struct Case {
        const char* refuse;
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"hid", {"serve"}, "", 1, "", "this simulator can't be posed from here\n"},
        {"pose-service", {"serve"}, "", 1, "", "the simulator didn't take the pose service\n"},
        {"touch", {"serve"}, "tap S1 0 0\nhinge 5\n", 0, "ready\nerror tap S1 0 0\nok hinge 5\n", ""},
        {"touchscreen,keys", {"serve"}, "warm S1\nkey tab\n", 0, "ready\nerror warm S1\nerror key tab\n", ""},
        {"pose", {"hinge", "5"}, "", 1, "", "not sent\n"},
        {"accessibility", {"tree"}, "", 1, "", "nothing to read\n"},
    };
    for (const Case& c : cases) {
        fakes::ChildProcess child(program("foldcast_fake"), c.args, {std::string("FOLDCAST_FAKE_REFUSE=") + c.refuse});
        ASSERT_TRUE(child.started());
        child.send(c.input);
        EXPECT_EQ(child.wait(), c.status) << c.refuse;
        EXPECT_EQ(child.out, c.out) << c.refuse;
        EXPECT_EQ(child.err, c.err) << c.refuse;
    }
}
