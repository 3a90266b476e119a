// The files an export reads, and an output that would replace one of them:
// found whatever the project names it by (links, `..`, hard links).
#include <gtest/gtest.h>

#include <fstream>

#include "OstrelKit/export/ExportInputs.h"
#include "support/MediaFixtures.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

void touchInputFile(const fs::path& file) { std::ofstream(file) << "x"; }

}  // namespace

TEST(ExportInputs, EveryFileTheProjectReadsIsFoundWithWhatItIs) {
    fixtures::MediaFolder folder;
    const Footage joined{{FootageClip{folder / "a.mov", 1, 0}, FootageClip{folder / "b.mov", 1, 0}}};
    ExportOptions o;
    o.audio.music = folder / "theme.m4a";
    o.audio.clips = {AudioClip::make(folder / "Click.wav", AudioLane::effects, 0)};
    o.extraTracks = {DeviceTrack::make(Uuid::random(), "Tablet", folder / "tablet.mov", 2, 0)};
    o.outerVideo = folder / "outer.mov";
    o.titles = {Title::picture(folder / "badge.png", 1.0)};
    o.cards.logo = folder / "logo.png";
    o.environment = folder / "room.hdr";
    o.scene.emplace();
    o.scene->pack = folder / "scenes" / "desk";

    struct Case {
        fs::path output;
        std::string role;
    };
    const std::vector<Case> cases = {
        {folder / "b.mov", "one of the clips of this project's recording"},
        {folder / "theme.m4a", "this project's music"},
        {folder / "Click.wav", "the sound clip \u201CClick\u201D of this project"},
        {folder / "tablet.mov", "the recording on device \u201CTablet\u201D"},
        {folder / "outer.mov", "the outer screen's movie"},
        {folder / "badge.png", "a title picture of this project"},
        {folder / "logo.png", "the logo on this project's cards"},
        {folder / "room.hdr", "the environment picture"},
        {folder / "scenes" / "desk" / "shot.png", "a file of this project's scene"},
    };
    const auto inputs = exportInputs(joined, o);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const auto found = inputAt(inputs, c.output);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->role, c.role);
    }
    EXPECT_FALSE(inputAt(inputs, folder / "Onboarding.mp4"));
    EXPECT_FALSE(inputAt(inputs, folder / "scenes" / "desk.mp4"));

    for (const auto& [background, role] : {std::pair{BackgroundChoice(BackgroundChoice::Image{folder / "bg.png"}),
                                                     "this project's background picture"},
                                           std::pair{BackgroundChoice(BackgroundChoice::Video{folder / "bg.png"}),
                                                     "this project's background movie"}}) {
        o.background = background;
        const auto found = inputAt(exportInputs(Footage::single(folder / "a.mov", 1), o), folder / "bg.png");
        ASSERT_TRUE(found);
        EXPECT_EQ(found->role, role);
    }
}

TEST(ExportInputs, TheSameFileUnderAnotherNameIsStillTheInput) {
    fixtures::MediaFolder folder;
    fs::create_directories(folder / "sub");
    touchInputFile(folder / "rec.mov");
    fs::create_symlink(folder / "rec.mov", folder / "link.mov");
    fs::create_directory_symlink(folder.path(), folder / "sub" / "up");
    fs::create_hard_link(folder / "rec.mov", folder / "hard.mov");
    const Footage footage = Footage::single(folder / "rec.mov", 8);

    for (const fs::path& output : {folder / "sub" / ".." / "rec.mov", folder / "link.mov",
                                   folder / "sub" / "up" / "rec.mov", folder / "hard.mov", folder / "." / "rec.mov"}) {
        SCOPED_TRACE(output);
        const auto refused = checkOutputIsNotInput(footage, ExportOptions{}, output);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error(),
                  ExportError::outputIsInput("Can't export to \u201C" + output.filename().string() +
                                             "\u201D: it is this project's recording, and the export would replace "
                                             "it. Choose another name or folder."));
    }
    // Named through a link the other way round, and not yet existing on either side.
    EXPECT_FALSE(checkOutputIsNotInput(Footage::single(folder / "link.mov", 8), {}, folder / "rec.mov").ok());
    EXPECT_FALSE(checkOutputIsNotInput(Footage::single(folder / "sub/../new.mov", 8), {}, folder / "new.mov").ok());
    EXPECT_TRUE(checkOutputIsNotInput(footage, {}, folder / "sub" / "rec.mov").ok());
    EXPECT_TRUE(checkOutputIsNotInput(footage, {}, folder / "rec.mp4").ok());
}
