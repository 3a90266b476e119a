// An export whose output is a file the project reads is refused before
// anything is rendered, and that file is left byte for byte as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "OstrelKit/export/Exporter.h"
#include "support/MediaFixtures.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

std::string inputBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

ExportOptions quickExport() {
    ExportOptions o;
    o.preset = OutputPreset::hd1080;
    o.codec = OutputCodec::h264;
    o.fps = 30;
    o.cards.intro = false;
    o.cards.outro = false;
    return o;
}

}  // namespace

TEST(ExportOverInput, ExportOverTheRecordingIsRefusedAndTheRecordingKept) {
    fixtures::MediaFolder folder;
    fixtures::MovieSpec spec;
    spec.fps = 10;
    spec.frames = 80;  // 8 s
    const fs::path recording = folder / "rec.mov";
    ASSERT_EQ(fixtures::writeMovie(recording, spec), "");
    ASSERT_EQ(fixtures::writePicture(folder / "bg.png", 32, 32, 7), "");
    fs::create_directories(folder / "sub");
    fs::create_symlink(recording, folder / "link.mov");
    const std::string before = inputBytes(recording);
    const std::string picture = inputBytes(folder / "bg.png");

    for (const fs::path& output : {recording, folder / "sub" / ".." / "rec.mov", folder / "link.mov"}) {
        SCOPED_TRACE(output);
        Exporter exporter;
        bool progressed = false;
        const auto refused = exporter.exportInput(recording, output, quickExport(), [&](double) { progressed = true; });
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().kind, ExportError::Kind::outputIsInput);
        EXPECT_NE(refused.error().message.find("this project's recording"), std::string::npos)
            << refused.error().message;
        EXPECT_FALSE(progressed);
        EXPECT_EQ(inputBytes(recording), before);
        EXPECT_TRUE(fs::is_symlink(folder / "link.mov"));
    }
    // A picture the export reads, asked for as a PNG export.
    ExportOptions withBackground = quickExport();
    withBackground.background = BackgroundChoice::Image{folder / "bg.png"};
    Exporter exporter;
    const auto refused = exporter.exportInput(recording, folder / "bg.png", withBackground);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, ExportError::Kind::outputIsInput);
    EXPECT_EQ(inputBytes(folder / "bg.png"), picture);
    // Nothing is left beside the outputs.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 4u);  // rec.mov, bg.png, sub, link.mov
}
