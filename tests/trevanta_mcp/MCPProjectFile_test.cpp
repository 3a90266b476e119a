// A new project from a recording: the looks, the markers, what the
// arguments fill in, and a write that never replaces what isn't a project.
#include <gtest/gtest.h>

#include "OstrelKit/project/ProjectFile.h"
#include "OstrelKit/project/ProjectPackage.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "SavedProject.h"
#include "trevanta_mcp/project/MCPProjectFile.h"
#include "trevanta_mcp/project/OpenedProject.h"

namespace fs = std::filesystem;
using mcp::Value;
using ostrel::BackgroundChoice;

namespace {

TEST(NamedLooks, SetTheirRowInAnyCaseAndLeaveOtherNamesAlone) {
    for (const char* name : {"Studio", "STUDIO", "studio"}) {
        ostrel::Style style = ostrel::defaultStyle();
        style.shadowOpacity = 0.1f;
        BackgroundChoice background = BackgroundChoice::Solid{{1, 0, 0}};
        mcp::applyNamedLook(name, style, background);
        EXPECT_FLOAT_EQ(style.shadowOpacity, 0.72f) << name;
        EXPECT_FLOAT_EQ(style.lightAngleDeg, -35) << name;
        EXPECT_EQ(style.studio, ostrel::Studio::soft) << name;
        EXPECT_TRUE(background.is<BackgroundChoice::Auto>()) << name;
    }
    ostrel::Style style = ostrel::defaultStyle();
    BackgroundChoice background;
    mcp::applyNamedLook("sunset", style, background);
    EXPECT_EQ(style, ostrel::defaultStyle());
    EXPECT_EQ(mcp::backgroundFields(background), (mcp::BackgroundFields{"auto", {0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}}));
    mcp::applyNamedLook("mockup", style, background);
    EXPECT_TRUE(style.flat);
    EXPECT_EQ(mcp::backgroundFields(background), (mcp::BackgroundFields{"solid", {0.96f, 0.96f, 0.97f}, {0.96f, 0.96f, 0.97f}}));
    mcp::applyNamedLook("floating", style, background);
    EXPECT_FLOAT_EQ(style.deviceScale, 0.68f);
    EXPECT_FALSE(style.flat);
    mcp::applyNamedLook("dramatic", style, background);
    EXPECT_EQ(mcp::backgroundFields(background).mode, "gradient");
    EXPECT_FLOAT_EQ(mcp::backgroundFields(background).color2.b, 0.06f);
    EXPECT_EQ(mcp::backgroundFields(BackgroundChoice::Transparent{}).mode, "transparent");
    EXPECT_EQ(mcp::backgroundFields(BackgroundChoice::BlurredVideo{}).mode, "blur");
}

TEST(RotationMarkers, ReadEntriesWithATimeAndTheirDefaults) {
    const auto markers = mcp::parseRotationMarkers(Value::parse(
        R"([{"at": 2}, {"angle_deg": 45}, {"at": 5, "angle_deg": -90, "duration": 1, "rotate_content": "yes"},
            {"at": 1, "rotate_content": true}, 7])"));
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0].at, 2);
    EXPECT_EQ(markers[0].angleDeg, 90);
    EXPECT_EQ(markers[0].duration, 0.65);
    EXPECT_FALSE(markers[0].rotateContent);
    EXPECT_EQ(markers[1].angleDeg, -90);
    EXPECT_FALSE(markers[1].rotateContent);
    EXPECT_TRUE(markers[2].rotateContent);
    EXPECT_NE(markers[0].id, markers[1].id);
    for (const char* other : {"null", "{\"at\": 2}", "\"2\""})
        EXPECT_TRUE(mcp::parseRotationMarkers(Value::parse(other)).empty()) << other;
}

TEST(RawNames, MatchExactlyOrNotAtAll) {
    EXPECT_EQ(mcp::aspectNamed("4:5"), ostrel::OutputAspect::social);
    EXPECT_EQ(mcp::aspectNamed("16x9"), std::nullopt);
    EXPECT_EQ(mcp::aspectNamed("landscape"), std::nullopt);
    EXPECT_EQ(mcp::layoutNamed("fan"), ostrel::MultiDeviceLayout::fan);
    EXPECT_EQ(mcp::layoutNamed("Fan"), std::nullopt);
}

const mcp::LoadedMedia kPhone{"/rec/take.mov", 1179, 2556, 1.5};

TEST(CreatedProject, FillsTheRecordFromTheArguments) {
    const mcp::MCPProjectFile plain = mcp::createdProject(Value::object(), kPhone, {});
    EXPECT_EQ(plain.motion, ostrel::MotionPreset::tiltSlide);
    EXPECT_EQ(plain.aspect, ostrel::OutputAspect::landscape);
    EXPECT_EQ(plain.backgroundMode, "auto");
    EXPECT_TRUE(plain.titles.empty());
    EXPECT_EQ(plain.trimEnd, 1.5);
    const Value json = mcp::toJson(plain);
    for (const char* key : {"extraTracks", "primaryPlacement", "primaryVisibleEnd", "rotationMarkers", "captions"})
        EXPECT_FALSE(json.contains(key)) << key;
    EXPECT_EQ(json.size(), 17u);
    EXPECT_EQ(json["aspect"], "16:9");

    const Value args = Value::parse(R"({"look": "Mockup", "aspect": "16x9", "title": "Hello", "preset": "float",
        "rotation_markers": [{"at": 2}], "captions_srt": "1\n00:00:00,000 --> 00:00:01,000\nHi there\n",
        "music_path": "/m/song.m4a"})");
    const mcp::MCPProjectFile full = mcp::createdProject(args, kPhone, {});
    EXPECT_EQ(full.aspect, ostrel::OutputAspect::landscape);
    EXPECT_EQ(full.backgroundMode, "solid");
    ASSERT_EQ(full.titles.size(), 1u);
    EXPECT_EQ(full.titles[0].start, 0.4);
    EXPECT_EQ(full.titles[0].duration, 2);
    ASSERT_TRUE(full.rotationMarkers);
    EXPECT_EQ(full.rotationMarkers->size(), 1u);
    ASSERT_TRUE(full.captions);
    EXPECT_EQ(full.captions->cues.size(), 1u);
    ASSERT_EQ(full.audio.clips.size(), 1u);
    EXPECT_EQ(full.audio.clips[0].lane, ostrel::AudioLane::music);
    EXPECT_EQ(mcp::createdAnswer(full, "/out/p.kestrune"),
              (Value{{"projectPath", "/out/p.kestrune"}, {"devices", 1}, {"duration", 1.5}, {"captions", 1}}));

    const mcp::MCPProjectFile two = mcp::createdProject(Value::object(), kPhone, {{"/rec/b.mov", 1179, 2556, 4}});
    ASSERT_TRUE(two.extraTracks);
    EXPECT_EQ(two.extraTracks->size(), 1u);
    EXPECT_EQ(two.trimEnd, 4);
    EXPECT_EQ(mcp::createdAnswer(two, "p")["devices"], 2);
}

TEST(WritingTheProject, WritesAPackageTheEditorOpens) {
    mcp::testing::TempFolder temp;
    const fs::path recording = temp.path / "take.mov";
    mcp::testing::writeFile(recording, "movie");
    const mcp::MCPProjectFile record = mcp::createdProject(Value::object(), {recording, 1179, 2556, 3}, {});
    const fs::path output = temp.path / "new" / "Demo.kestrune";
    mcp::writeMCPProject(record, output, {recording});
    const std::string written = mcp::testing::readAllOf(ostrel::ProjectPackage::jsonURL(output));
    auto decoded = ostrel::ProjectFile::decode(written);
    ASSERT_TRUE(decoded.ok()) << written;
    EXPECT_EQ(decoded->video, recording);
    EXPECT_EQ(decoded->trimEnd, 3);
    // A project package already there is written again.
    mcp::writeMCPProject(record, output, {recording});
    EXPECT_EQ(mcp::testing::readAllOf(ostrel::ProjectPackage::jsonURL(output)), written);
}

TEST(WritingTheProject, RefusesWhatIsNotAProjectAndTouchesNothing) {
    mcp::testing::TempFolder temp;
    const fs::path recording = temp.path / "take.mov";
    mcp::testing::writeFile(recording, "movie");
    mcp::testing::writeFile(temp.path / "folder" / "keep.txt", "mine");
    mcp::testing::writeFile(temp.path / "plain.kestrune", "notes");
    const mcp::MCPProjectFile record = mcp::createdProject(Value::object(), {recording, 1179, 2556, 3}, {});
    for (const fs::path& output : {temp.path / "folder", temp.path / "plain.kestrune", recording})
        EXPECT_THROW(mcp::writeMCPProject(record, output, {recording}), mcp::ToolError) << output;
    EXPECT_EQ(mcp::testing::readAllOf(temp.path / "folder" / "keep.txt"), "mine");
    EXPECT_EQ(mcp::testing::readAllOf(temp.path / "plain.kestrune"), "notes");
    EXPECT_EQ(mcp::testing::readAllOf(recording), "movie");
}

}  // namespace
