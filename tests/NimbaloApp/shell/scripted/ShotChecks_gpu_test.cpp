// The built editor's clip edit, tap and privacy shots, one process a
// scenario, on small generated recordings: the lines they print and the
// pictures they leave.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ScriptedClips.h"
#include "support/GuiApp.h"
#include "support/MediaFixtures.h"
#include "support/ScriptedRun.h"

namespace shot_checks_gpu_test {
namespace {

namespace fs = std::filesystem;

class ShotChecksRun : public ::testing::Test {
protected:
    // The drawn address needs a font, so the application object made first is a QGuiApplication.
    static void SetUpTestSuite() { ensureGuiApplication(); }
    fakes::ScriptedRunner runner{TREVANTA_EDITOR};
    fs::path file(const std::string& name) const { return runner.folder() / name; }
};

TEST_F(ShotChecksRun, ClipEditsGiveTheLengthsEachLineExpects) {
    // 16.17 s of plain frames, 90 x 160 at 100 a second.
    const fs::path clip = file("edits.mov");
    fixtures::MovieSpec spec;
    spec.width = 90;
    spec.height = 160;
    spec.fps = 100;
    spec.frames = 1617;
    spec.keyInterval = 100;
    ASSERT_EQ(fixtures::writeMovie(clip, spec), "");
    const auto run = runner.run({{"NIMBALO_EDITS", clip.string()}}, 300);
    EXPECT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.exit, 0) << run.err;
    const auto lines = run.lines();
    ASSERT_EQ(lines.size(), 5u) << run.out << run.err;
    EXPECT_EQ(lines[0], "start 16.17 s");
    EXPECT_EQ(lines[1], "after 2x on 4-8: 14.17 s (expect 14.17)");
    EXPECT_EQ(lines[2], "after 2 s freeze: 16.17 s (expect 16.17)");
    EXPECT_EQ(lines[3], "after cutting 1-3: 14.17 s (expect 14.17), 6 clips");
    EXPECT_EQ(lines[4], "shot 24-edits");
    runner.keep({"24-edits"});
}

TEST_F(ShotChecksRun, DetectedTapsAndOneAddedByHand) {
    const fs::path clip = file("taps.mov");
    ASSERT_EQ(scripted_clips::writeTaps(clip), "");
    const auto run = runner.run({{"NIMBALO_TAPS", clip.string()}}, 300);
    EXPECT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.exit, 0) << run.err;
    const auto lines = run.lines();
    ASSERT_EQ(lines.size(), 5u) << run.out << run.err;
    EXPECT_EQ(lines[0], "taps detected: 3");
    EXPECT_EQ(lines[1], "shot 16-taps");
    // The middle of the preview lands near the middle of the screen the device shows.
    EXPECT_EQ(lines[2].rfind("manual tap added at (0.50, 0.", 0), 0u) << lines[2];
    EXPECT_EQ(lines[2].substr(lines[2].size() - 15), "), count 3 -> 4") << lines[2];
    EXPECT_EQ(lines[3], "shot 17-taps-add-dark");
    EXPECT_EQ(lines[4], "shot 19-auto-zoom");
    runner.keep({"16-taps"});
}

// A portrait screen with an e-mail address below its status bar for the whole recording.
std::string writeAddress(const fs::path& file) {
    constexpr int width = 360, height = 640;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return "An earlier test of this process made an application object that draws no text.";
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setPen(Qt::black);
        QFont font("DejaVu Sans");
        font.setPixelSize(22);
        p.setFont(font);
        p.drawText(QRect(24, 200, width - 24, 44), Qt::AlignLeft | Qt::AlignTop, "anna.berg@example.com");
    }
    fixtures::MovieSpec spec;
    spec.width = width;
    spec.height = height;
    spec.fps = 5;
    spec.frames = 15;
    spec.paint = [&image](int, uint8_t* rgb, int stride) {
        for (int y = 0; y < height; ++y) std::memcpy(rgb + y * stride, image.constScanLine(y), size_t(width) * 3);
    };
    return fixtures::writeMovie(file, spec);
}

TEST_F(ShotChecksRun, PrivacyScanBlursTheAddressOnScreen) {
    const fs::path clip = file("address.mov");
    ASSERT_EQ(writeAddress(clip), "");
    const auto run = runner.run({{"NIMBALO_PRIVACY", clip.string()}}, 300);
    EXPECT_FALSE(run.timedOut) << run.err;
    EXPECT_EQ(run.exit, 0) << run.err;
    const auto lines = run.lines();
    ASSERT_EQ(lines.size(), 2u) << run.out << run.err;
    EXPECT_EQ(lines[0].rfind("privacy: ", 0), 0u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 11), ", 1 regions") << lines[0];
    EXPECT_EQ(lines[1], "shot 27-privacy");
    runner.keep({"27-privacy"});
}

}  // namespace
}  // namespace shot_checks_gpu_test
