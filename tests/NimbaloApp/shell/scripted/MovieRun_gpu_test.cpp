// The built editor's demonstration movie run on a small generated recording
// with two drawn taps: its check lines, its summary picture and the finished
// movie as ffprobe reads it.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../../editing/exports/MovieProbe.h"
#include "support/MediaFixtures.h"
#include "support/ScriptedRun.h"
#include "support/TouchFrames.h"

namespace movie_run_gpu_test {
namespace {

namespace fs = std::filesystem;

// 0.6 s at 30 frames a second, 160 x 240, with drawn taps at 0.1 and 0.4 s:
// each exported frame is a 1080p render, so the movie is kept to a few.
constexpr int kFps = 30;
constexpr int kWidth = 160;
constexpr int kHeight = 240;

std::string writeDemo(const fs::path& file) {
    fixtures::MovieSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.fps = kFps;
    spec.frames = 18;
    spec.bFrames = 0;
    spec.paint = [](int i, uint8_t* rgb, int stride) {
        touchframes::Frame f = touchframes::screen(kWidth, kHeight, i >= 14 ? 1 : 0);
        for (const int start : {3, 12})
            if (i >= start && i < start + 4) touchframes::dot(f, 0.5f * kWidth, 0.4f * kHeight, 8);
        touchframes::copyRgb(f, rgb, stride);
    };
    return fixtures::writeMovie(file, spec);
}

std::string lineStarting(const std::vector<std::string>& lines, const std::string& head) {
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
    return it == lines.end() ? std::string() : *it;
}

TEST(MovieRunWhole, PolishedDemoIsExportedAsTheWebsiteMovie) {
    fakes::ScriptedRunner runner{TREVANTA_EDITOR};
    const fs::path input = runner.folder() / "demo.mp4";
    ASSERT_EQ(writeDemo(input), "");
    const fs::path out = runner.folder() / "out";
    fs::create_directories(out);
    const auto run = runner.run(
        {{"NIMBALO_EXPORT", input.string()}, {"NIMBALO_OUT", out.string()}, {"NIMBALO_POLISH_VIDEO", ""}}, 600);
    EXPECT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.exit, 0) << run.err;
    const auto lines = run.lines();
    // The values the recording fixes: its length and its two taps, nothing still, no pause.
    ASSERT_GE(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0], "first pass: nothing; exit none, can undo false");
    EXPECT_EQ(lines[1], "defaults: motion tiltSlide, taps 2, auto zoom 0.0, moves 0, titles 0, cards intro false outro "
                        "false, length 0.6s");
    EXPECT_EQ(lineStarting(lines, "review input: "),
              "review input: content 0.60, taps [\"0.10\", \"0.40\"], stills [], pauses [], source 0.60")
        << run.out;
    EXPECT_EQ(lineStarting(lines, "left: "), "left: []");
    EXPECT_NE(lineStarting(lines, "polish: "), "") << run.out;
    EXPECT_EQ(lineStarting(lines, "shot "), "shot polish-summary");
    EXPECT_EQ(lines.back(), "exported: [\"demo \u2013 Website 1080p.mp4\"]") << run.out;
    const std::string after = lineStarting(lines, "after polish: length ");
    ASSERT_NE(after, "") << run.out;
    const double length = std::stod(after.substr(std::string("after polish: length ").size()));
    // What ffprobe reports, read through libavformat.
    const auto movie = nimbalo::test::probe(out / "demo \u2013 Website 1080p.mp4");
    EXPECT_EQ(movie.codec, AV_CODEC_ID_H264);
    EXPECT_EQ(movie.width, 1920);
    EXPECT_EQ(movie.height, 1080);
    EXPECT_NEAR(movie.fps, 30, 1e-6);
    EXPECT_LE(std::abs(double(movie.frames) - 30 * length), 2.0) << movie.frames << " frames for " << length << " s";
    EXPECT_FALSE(QImage(QString::fromStdString((runner.shots() / "polish-summary.png").string())).isNull());
    runner.keep({"polish-summary"});
}

}  // namespace
}  // namespace movie_run_gpu_test
