// The built editor in scripted runs, one process a scenario, on small
// generated recordings: the snapshots it leaves, the lines it prints and how
// it ends.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScriptedClips.h"
#include "support/MediaFixtures.h"
#include "support/TextFiles.h"
#include "support/ScriptedRun.h"

namespace scripted_run_test {
namespace {

namespace fs = std::filesystem;

using scripted_clips::writePlain;
using scripted_clips::writeTaps;

// A 1.1 s recording: the runs' trims (from 1.5 s in the default run, 1 s in
// the batch) clamp to its last tenth of a second, so every export is a few frames.
std::string writeShort(const fs::path& file) { return writePlain(file, 11); }

// 14 s: long enough for the project run's trim to 12 s.
std::string writeFourteen(const fs::path& file) { return writePlain(file, 140); }

double meanLevel(const fs::path& file) {
    const QImage image(QString::fromStdString(file.string()));
    if (image.isNull()) return -1;
    double sum = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) sum += qGray(image.pixel(x, y));
    return sum / ((image.height() + 3) / 4 * ((image.width() + 3) / 4));
}

// The share of the stage's middle (a picture of the window in the light
// appearance) that is light and grey: the recording's screen, where the stage
// around the device is a blue backdrop.
double screenShare(const fs::path& file) {
    const QImage image(QString::fromStdString(file.string()));
    if (image.isNull()) return -1;
    int seen = 0, light = 0;
    for (int y = image.height() * 15 / 100; y < image.height() * 60 / 100; y += 2)
        for (int x = image.width() * 15 / 100; x < image.width() * 65 / 100; x += 2) {
            const QRgb p = image.pixel(x, y);
            const int spread = std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
            ++seen;
            light += qGray(p) > 170 && spread < 30;
        }
    return double(light) / std::max(seen, 1);
}

std::vector<std::string> shotLines(const fakes::ScriptedRunResult& run) {
    std::vector<std::string> names;
    for (const std::string& line : run.lines())
        if (line.rfind("shot ", 0) == 0) names.push_back(line.substr(5));
    return names;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ScriptedRun : public ::testing::Test {
protected:
    fakes::ScriptedRunner runner{TREVANTA_EDITOR};
    fs::path clip(const std::string& name, std::string (*write)(const fs::path&)) {
        const fs::path file = runner.folder() / name;
        const std::string error = write(file);
        EXPECT_EQ(error, "");
        return file;
    }
};

TEST_F(ScriptedRun, EmptyWindowInLightAndDark) {
    const auto run = runner.run({}, 120);
    ASSERT_TRUE(run.started);
    EXPECT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.lines(), (std::vector<std::string>{"shot 01-empty-light", "shot 02-empty-dark"}));
    EXPECT_EQ(runner.pictures(), (std::vector<std::string>{"01-empty-light.png", "02-empty-dark.png"}));
    EXPECT_EQ(QImage(QString::fromStdString((runner.shots() / "01-empty-light.png").string())).width(), 1440);
    EXPECT_LT(meanLevel(runner.shots() / "02-empty-dark.png"), meanLevel(runner.shots() / "01-empty-light.png"));
    runner.keep({"01-empty-light", "02-empty-dark"});
}

TEST_F(ScriptedRun, DefaultStoryWithAStill) {
    const fs::path input = clip("demo.mp4", writeShort);
    const fs::path still = runner.folder() / "still.png";
    ASSERT_EQ(fixtures::writePicture(still, 180, 320, 40), "");
    // The window's own export choices, kept in its settings: the cheapest movie
    // the run's 1080p export allows, so the test pays for few frames.
    runner.writeSettings(R"({"export.codec": "h264", "export.fps": 24})");
    const auto run = runner.run({{"NIMBALO_INPUT", input.string()}, {"NIMBALO_STILL", still.string()}}, 600);
    EXPECT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.exit, 0) << run.err;
    const std::vector<std::string> order{"01-empty-light",  "02-empty-dark",       "03-loaded-light",
                                         "04-loaded-dark-blur", "05-portrait",     "13-reflection",
                                         "14-flat-dark",    "06-export-sheet",     "07-export-progress",
                                         "08-export-done",  "09-export-done-dark", "10-screenshot-input",
                                         "11-export-gif",   "12-export-image"};
    EXPECT_EQ(shotLines(run), order) << run.out;
    EXPECT_EQ(runner.pictures().size(), 14u);
    EXPECT_FALSE(fs::exists(runner.temp() / "nimbalo-shot.mp4"));
    runner.keep({"06-export-sheet", "08-export-done", "12-export-image"});
}

TEST_F(ScriptedRun, BatchExportFromShareMode) {
    const fs::path input = clip("demo.mp4", writeShort);
    const fs::path out = runner.folder() / "out";
    fs::create_directories(out);
    const auto run = runner.run({{"NIMBALO_BATCH", input.string()}, {"NIMBALO_OUT", out.string()}}, 600);
    EXPECT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(shotLines(run), (std::vector<std::string>{"32-export-batch-progress", "33-export-batch-done"}));
    EXPECT_TRUE(has(run.lines(), "exported: [\"demo \u2013 Website 1080p.mp4\", \"demo \u2013 Reels & TikTok.mp4\", "
                                 "\"demo \u2013 GIF for a README.gif\", \"demo \u2013 Poster Image.png\"]"))
        << run.out;
    runner.keep({"33-export-batch-done"});
}

TEST_F(ScriptedRun, SkimLeavesAndCommits) {
    const fs::path input = clip("taps.mov", writeTaps);
    const auto run = runner.run({{"NIMBALO_SKIM", input.string()}}, 300);
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.lines(), (std::vector<std::string>{"skimming: preview 9.00 anchor 2.00", "shot 46-skim",
                                                     "left: preview 2.00 anchor nil", "committed: preview 11.00"}));
    runner.keep({"46-skim"});
}

TEST_F(ScriptedRun, PaletteCommandsRunByTitle) {
    const fs::path input = clip("taps.mov", writeTaps);
    const auto run = runner.run({{"NIMBALO_COMMANDS", input.string()}}, 300);
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_TRUE(has(run.lines(), "aspect 9:16, titles 1")) << run.out;
    EXPECT_EQ(shotLines(run), (std::vector<std::string>{"44-commands", "45-commands-dark"}));
    runner.keep({"44-commands"});
}

TEST_F(ScriptedRun, ZoomSuggestionsAcceptedDismissedAndUndone) {
    const fs::path input = clip("taps.mov", writeTaps);
    const auto run = runner.run({{"NIMBALO_AUTODIRECT", input.string()}}, 300);
    EXPECT_EQ(run.exit, 0) << run.err;
    const auto lines = run.lines();
    for (const char* line : {"after accept: shots 1, suggestions 2", "after dismiss: suggestions 1",
                             "after accept all: shots 2, suggestions 0", "after undo: shots 1, suggestions 1"})
        EXPECT_TRUE(has(lines, line)) << line << "\n" << run.out;
    // Accepted, the window plays from before the tap into the zoom: its
    // picture is of the moment it shows, the device zoomed in on the tap, never
    // a frame of the first moments (the device still rising from below).
    EXPECT_GT(screenShare(runner.shots() / "41-autodirect-accepted.png"), 0.25);
    runner.keep({"40-autodirect-suggestions", "41-autodirect-accepted"});
}

TEST_F(ScriptedRun, ProjectSavedAndReopenedWhole) {
    const fs::path input = clip("demo.mp4", writeFourteen);
    const fs::path out = runner.folder() / "out.kestrune";
    const auto run = runner.run({{"NIMBALO_PROJECT", input.string()}, {"NIMBALO_OUT", out.string()}}, 300);
    EXPECT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.exit, 0) << run.err;
    const auto lines = run.lines();
    ASSERT_EQ(lines.size(), 4u) << run.out << run.err;
    EXPECT_EQ(lines[0], "saved: edited=false, title 'out'");
    EXPECT_EQ(lines[1], "after a change: edited=true");
    EXPECT_EQ(lines[2], "recordings from the package: true, Media: [\"demo.mp4\"]");
    EXPECT_EQ(lines[3].rfind("reopened equal: true, trim 1.50-12.00, clips 2, title 'Saved title', edited=false, undo '", 0),
              0u) << lines[3] << run.err;
    EXPECT_TRUE(fs::exists(out / "Project.json"));
    EXPECT_TRUE(fs::exists(out / "Media" / "demo.mp4"));
}

TEST_F(ScriptedRun, PresetsSavedAndBroughtBack) {
    const fs::path input = clip("demo.mp4", writeShort);
    const auto run = runner.run({{"NIMBALO_PRESETS", input.string()}}, 300);
    EXPECT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.lines(), (std::vector<std::string>{"library: [\"Night\"] [\"Float with 1 move\"]",
                                                     "look back: true (studio rim, bloom 0.3, bg gradient)",
                                                     "motion back: true, moves 1/1", "shot p-tray"}))
        << run.err;
    runner.keep({"p-tray"});
}

TEST_F(ScriptedRun, SiteStepsPutTheTrayTabBack) {
    const fs::path input = clip("demo.mp4", writeShort);
    runner.writeSettings(R"({"presetTrayTab": "Looks"})");
    const auto run = runner.run({{"NIMBALO_SITE_STEPS", input.string()}, {"NIMBALO_AT", "0.5"}}, 300);
    EXPECT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.exit, 0) << run.err;
    EXPECT_EQ(run.lines(), (std::vector<std::string>{"shot step-style", "shot step-motion", "shot step-share"}));
    const std::string settings = slurp(runner.config() / "Kestrune" / "Trevanta.json");
    EXPECT_NE(settings.find("\"Looks\""), std::string::npos) << settings;
    runner.keep({"step-style", "step-share"});
}

// The bake scenario as a user starts it: each preset's baked move draws the
// preset's five frames again, on a tall recording (a phone) and a wide one (a laptop).
TEST_F(ScriptedRun, EachPresetsBakeKeepsItsFramesOnTallAndWideRecordings) {
    struct Shape {
        const char* name;
        int width, height;
    };
    for (const Shape shape : {Shape{"tall", 90, 160}, Shape{"wide", 160, 90}}) {
        SCOPED_TRACE(shape.name);
        const fs::path input = runner.folder() / (std::string(shape.name) + ".mov");
        fixtures::MovieSpec spec;
        spec.width = shape.width;
        spec.height = shape.height;
        spec.frames = 50;  // 5 s: past the last sample time, 4 s
        ASSERT_EQ(fixtures::writeMovie(input, spec), "");
        const auto run = runner.run({{"NIMBALO_BAKE", input.string()}}, 600);
        EXPECT_FALSE(run.timedOut) << run.err;
        EXPECT_EQ(run.exit, 0) << run.err;
        const auto lines = run.lines();
        ASSERT_EQ(lines.size(), 5u) << run.out << run.err;
        const char* const presets[] = {"rollUp", "doubleFlip", "grandEntrance", "tiltSlide", "spinReveal"};
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string head = std::string("bake ") + presets[i] + ": keys ";
            EXPECT_EQ(lines[i].rfind(head, 0), 0u) << lines[i];
            const std::string tail = ", motion now static: true, selected: true, pixels off: [\"0.00%\", \"0.00%\", "
                                     "\"0.00%\", \"0.00%\", \"0.00%\"], undo -> " +
                                     std::string(presets[i]) + " shots 0";
            EXPECT_NE(lines[i].find(tail), std::string::npos) << lines[i];
        }
    }
}

// A run that cannot do its scenario ends at once with its reason and a failed status.
TEST_F(ScriptedRun, RunsThatCannotStartFailAtOnce) {
    const fs::path plain = runner.folder() / "plain.txt";
    std::ofstream(plain) << "mine";
    struct Case {
        fakes::ScriptedRunner::Vars vars;
        std::string reason;
    };
    const std::vector<Case> cases{
        {{{"NIMBALO_BAKE", (runner.folder() / "gone.mov").string()}},
         "but it takes a recording or project that can be read: there is nothing there."},
        {{{"NIMBALO_UNDO", (runner.folder() / "gone.kestrune").string()}},
         "but it takes a recording or project that can be read: there is nothing there."},
        {{{"NIMBALO_PROJECT", clip("demo.mp4", writeShort).string()}, {"NIMBALO_OUT", plain.string()}},
         "NIMBALO_OUT is \"" + plain.string() + "\", but it takes a folder the run can make and write in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vars.front().second);
        const auto run = runner.run(c.vars, 50);
        ASSERT_TRUE(run.started);
        EXPECT_FALSE(run.timedOut) << run.err;
        EXPECT_EQ(run.exit, 1) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace scripted_run_test
