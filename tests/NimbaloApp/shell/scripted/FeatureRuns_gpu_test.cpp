// The built editor's feature stills, framings and key presses on small
// generated recordings: the pictures they leave and the lines they print.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/MediaFixtures.h"
#include "support/ScriptedRun.h"
#include "support/Shots.h"

namespace feature_runs_gpu_test {
namespace {

namespace fs = std::filesystem;

std::string writePlain(const fs::path& file, int fps, int frames) {
    fixtures::MovieSpec spec;
    spec.width = 90;
    spec.height = 160;
    spec.fps = fps;
    spec.frames = frames;
    spec.keyInterval = fps;
    return fixtures::writeMovie(file, spec);
}

std::vector<std::string> shotLines(const fakes::ScriptedRunResult& run) {
    std::vector<std::string> names;
    for (const std::string& line : run.lines())
        if (line.rfind("shot ", 0) == 0) names.push_back(line.substr(5));
    return names;
}

class FeatureRuns : public ::testing::Test {
protected:
    fakes::ScriptedRunner runner{TREVANTA_EDITOR};
    fs::path clip(int fps, int frames) {
        const fs::path file = runner.folder() / "clip.mov";
        EXPECT_EQ(writePlain(file, fps, frames), "");
        return file;
    }
};

TEST_F(FeatureRuns, StillsTimingAndTheReopenedPackage) {
    // 4 s: past the device move's end still at 3.4 s.
    const auto run = runner.run({{"NIMBALO_FEATURES", clip(10, 40).string()}}, 600);
    EXPECT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.exit, 0) << run.err;
    const auto lines = run.lines();
    ASSERT_GE(lines.size(), 18u) << run.out;
    EXPECT_EQ(lines[9], "shot f06-spin-motion-blur");
    EXPECT_EQ(lines[10].rfind("preview motion blur 0%: ", 0), 0u) << lines[10];
    EXPECT_EQ(lines[11].rfind("preview motion blur 50%: ", 0), 0u) << lines[11];
    EXPECT_EQ(lines[12], "shot f07-flip-before-cut");
    EXPECT_EQ(shotLines(run).size(), 15u) << run.out;
    EXPECT_EQ(lines[17].rfind("reopened equal: ", 0), 0u) << run.out;
    EXPECT_NE(lines[17].find(", transition push, device moves 1, studio soft"), std::string::npos) << lines[17];
    EXPECT_TRUE(fs::exists(runner.temp() / "features.nimbalo" / "Project.json"));
    EXPECT_EQ(runner.pictures().size(), 15u);
    runner.keep({"f01-default-soft", "f06-spin-motion-blur", "f08-flip-after-cut"});
}

TEST_F(FeatureRuns, FramingsAndListedSizesAsPreviewFrames) {
    const fs::path out = runner.folder() / "out";
    fs::create_directories(out);
    const auto run = runner.run({{"NIMBALO_FRAMINGS", clip(10, 30).string()},
                                 {"NIMBALO_OUT", out.string()},
                                 {"NIMBALO_SIZES", "0.9,,1.2"}},
                                300);
    EXPECT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.exit, 0) << run.err;
    const auto lines = run.lines();
    ASSERT_EQ(lines.size(), 10u) << run.out;
    EXPECT_EQ(lines[4], "framing peekUp: size 1.45");
    for (const char* name : {"center", "left", "right", "low", "peekUp", "peekDown", "corner", "towerLeft",
                             "towerRight", "split", "size-0.9", "size-1.2"}) {
        const QImage frame(QString::fromStdString((out / (std::string(name) + ".png")).string()));
        EXPECT_FALSE(frame.isNull()) << name;
    }
    for (const char* name : {"center", "size-0.9"}) {
        std::error_code ec;
        fs::copy_file(out / (std::string(name) + ".png"), shotsFolder() / ("scripted-" + std::string(name) + ".png"),
                      fs::copy_options::overwrite_existing, ec);
    }
}

TEST_F(FeatureRuns, KeysStepTrimAndPlayOnAThirtyFrameRecording) {
    const auto run = runner.run({{"NIMBALO_KEYS", clip(30, 120).string()}}, 300);
    EXPECT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.exit, 0) << run.err;
    auto lines = run.lines();
    ASSERT_EQ(lines.size(), 8u) << run.out << run.err;
    // A four-second recording's scan may be over by the cancel, and the line says so.
    EXPECT_EQ(lines[6].rfind("after cancel: scanning false, activity none", 0), 0u) << lines[6];
    lines[6] = "after cancel";
    EXPECT_EQ(lines, (std::vector<std::string>{"after 3x right: 2.100 (expect 2.100)",
                                               "after shift-right: 3.100 (expect 3.100)",
                                               "after I: trim starts 3.100", "after space: playing true",
                                               "after K: playing false", "shot 28-stage-safezones-activity",
                                               "after cancel", "shot 29-stage-dark"}))
        << run.err;
    runner.keep({"28-stage-safezones-activity", "29-stage-dark"});
}

}  // namespace
}  // namespace feature_runs_gpu_test
