// How a tool gets its project: from the editor or from disk, with its stamp,
// identity keys and the warning about files from elsewhere.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

#include "Rig.h"
#include "SavedProject.h"
#include "trevanta_mcp/project/OpenedProject.h"

namespace fs = std::filesystem;
using mcp::Value;
using mcp::testing::FakeApp;
using mcp::testing::TempFolder;
using mcp::testing::writeFile;
using mcp::testing::writePackage;

namespace {

const char* const kNameTheProject =
    "name the project: project (\"live\", or \"live:<id>\" from trevanta_status) for one open in Trevanta, or "
    "project_path for a saved .kestrune file";

std::string failureOf(const Value& args, FakeApp& app) {
    try {
        mcp::project(args, app, "Agent");
    } catch (const mcp::ToolError& error) {
        return error.description();
    }
    return "(opened)";
}

struct Saved {
    TempFolder folder;
    fs::path recording = folder.path / "take.mov";
    fs::path package;
    explicit Saved(const std::function<void(ostrel::ProjectFile&, const fs::path& folder)>& adjust = {}) {
        writeFile(recording);
        auto file = mcp::testing::projectOn(recording);
        if (adjust) adjust(file, folder.path);
        package = writePackage(folder.path, file);
    }
};

Value liveAnswer(const fs::path& recording) {
    return Value{{"json", *mcp::testing::projectOn(recording).encoded()},
                 {"project", "live:AB"},
                 {"revision", 7},
                 {"name", "Untitled"},
                 {"path", "/projects/Untitled.kestrune"}};
}

TEST(OpenedProject, ProjectWinsOverPathAndEmptyOrOtherValuesCountAsAbsent) {
    Saved saved;
    FakeApp app;
    app.answer = liveAnswer(saved.recording);
    const std::string path = saved.package.string();

    auto live = mcp::project(Value{{"project", "live"}, {"project_path", path}}, app, "Claude");
    EXPECT_EQ(live.live, "live:AB");
    ASSERT_EQ(app.calls.size(), 1u);
    EXPECT_EQ(app.calls[0].op, "project");
    EXPECT_EQ(app.calls[0].args, (Value{{"project", "live"}}));
    EXPECT_EQ(app.calls[0].agent, "Claude");
    EXPECT_EQ(app.calls[0].timeout, 300);

    for (const Value& absent : {Value(""), Value(5), Value(nullptr)}) {
        auto opened = mcp::project(Value{{"project", absent}, {"project_path", path}}, app, "Agent");
        EXPECT_FALSE(opened.live) << absent;
        EXPECT_EQ(opened.name, "Demo");
    }
    EXPECT_EQ(app.calls.size(), 1u);

    EXPECT_EQ(failureOf(Value::object(), app), kNameTheProject);
    EXPECT_EQ(failureOf(Value{{"project", ""}, {"project_path", ""}}, app), kNameTheProject);
    EXPECT_EQ(failureOf(Value{{"project_path", 3}}, app), kNameTheProject);
    EXPECT_EQ(failureOf(Value{{"project_path", "no/such.kestrune"}}, app), "project not found: no/such.kestrune");
}

TEST(OpenedProject, RelativePathsStartFromTheWorkingFolder) {
    Saved saved;
    FakeApp app;
    const fs::path before = fs::current_path();
    fs::current_path(saved.folder.path);
    const Value args{{"project_path", "Demo.kestrune"}};
    auto opened = mcp::project(args, app, "Agent");
    EXPECT_EQ(opened.url, saved.package);
    fs::current_path(saved.recording.root_path());
    EXPECT_EQ(failureOf(args, app), "project not found: Demo.kestrune");
    fs::current_path(before);
}

TEST(OpenedProject, LiveAnswersGiveStampIdentityAndName) {
    TempFolder folder;
    const fs::path recording = folder.path / "take.mov";
    writeFile(recording);

    auto full = mcp::liveProjectFrom(liveAnswer(recording));
    EXPECT_EQ(full.stamp, "live:AB@7");
    EXPECT_EQ(full.identity(),
              (Value{{"project", "live:AB"}, {"revision", 7}, {"projectPath", "/projects/Untitled.kestrune"}}));
    EXPECT_EQ(full.name, "Untitled");
    EXPECT_TRUE(full.outsideFiles().empty());

    Value bare{{"json", *mcp::testing::projectOn(recording).encoded()},
               {"project", "live"},
               {"tapped", Value::array({Value{{"time", 1.5}}})},
               {"music", Value{{"bpm", 120}}}};
    auto opened = mcp::liveProjectFrom(bare);
    EXPECT_EQ(opened.stamp, "live@-1");
    EXPECT_EQ(opened.identity(), (Value{{"project", "live"}}));
    EXPECT_EQ(opened.name, "live");
    EXPECT_EQ(opened.tapped.size(), 1u);
    EXPECT_EQ(opened.music, (Value{{"bpm", 120}}));

    for (const Value& answer : {Value{{"project", "live"}}, Value{{"json", 3}, {"project", "live"}},
                                Value{{"json", "{}"}}, Value::array()}) {
        try {
            mcp::liveProjectFrom(answer);
            ADD_FAILURE() << answer;
        } catch (const mcp::ToolError& error) {
            EXPECT_STREQ(error.what(), "Trevanta sent no project") << answer;
        }
    }
}

TEST(OpenedProject, SavedProjectsAreStampedWithTheirJsonsModificationTime) {
    Saved saved;
    auto first = mcp::openProject(saved.package.string());
    auto again = mcp::openProject(saved.package.string());
    EXPECT_EQ(first.stamp, again.stamp);
    const auto written = std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(1700000000250));
    fs::last_write_time(saved.package / "Project.json", std::chrono::file_clock::from_sys(written));
    EXPECT_EQ(mcp::openProject(saved.package.string()).stamp, "1700000000.25");
    EXPECT_EQ(first.identity(), (Value{{"projectPath", saved.package.string()}}));
    ASSERT_EQ(first.footage.clips.size(), 1u);
    EXPECT_EQ(first.footage.clips[0].url, saved.recording);
}

TEST(OpenedProject, WarnsOnlyAboutFilesUsedFromOutsideItsFolder) {
    TempFolder elsewhere;
    const fs::path far = elsewhere.path / "far.mov";
    const fs::path picture = elsewhere.path / "logo.png";
    writeFile(far);
    writeFile(picture);

    Saved beside;
    EXPECT_EQ(mcp::openProject(beside.package.string()).noting(Value{{"a", 1}}), (Value{{"a", 1}}));
    // Opened through a link to its folder, the recording is still beside it.
    const fs::path link = elsewhere.path / "link";
    fs::create_directory_symlink(beside.folder.path, link);
    EXPECT_TRUE(mcp::openProject((link / "Demo.kestrune").string()).outsideFiles().empty());

    Saved away([&](ostrel::ProjectFile& file, const fs::path&) {
        file.clips->front().path = far;
        file.video = far;
        ostrel::Title title;
        title.image = picture;
        file.titles = {title, title};
        file.backgroundImage = elsewhere.path / "unused.png";
        file.backgroundMode = ostrel::BackgroundMode::gradient;
    });
    auto answer = mcp::openProject(away.package.string()).noting(Value{{"filesOutsideProjectFolder", "old"}});
    const std::string farPath = fs::canonical(far).string(), picturePath = fs::canonical(picture).string();
    EXPECT_EQ(answer["filesOutsideProjectFolder"], (Value{farPath, picturePath}));
    EXPECT_EQ(answer["filesOutsideNote"],
              "This project reads these files from outside its own folder. Usual for a recording kept elsewhere; for "
              "a project from someone else, check they are the files you expect before showing its frames.");

    for (bool hidden : {true, false}) {
        Saved tracked([&](ostrel::ProjectFile& file, const fs::path&) {
            ostrel::DeviceTrack track;
            track.url = far;
            track.hidden = hidden;
            file.extraTracks = std::vector{track};
        });
        const auto outside = mcp::openProject(tracked.package.string()).outsideFiles();
        EXPECT_EQ(outside, hidden ? std::vector<std::string>{} : std::vector{farPath}) << hidden;
    }
}

TEST(OpenedProject, SecsRoundsTheStoredValueAndWritesNoNoise) {
    const std::pair<double, const char*> cases[] = {
        {1.0005, "1"},      {2.0005, "2.001"},  {12.5, "12.5"}, {0.1 + 0.2, "0.3"},
        {2.0, "2"},         {1.23456, "1.235"}, {-0.0001, "0"}, {std::numeric_limits<double>::infinity(), "0"},
        {std::nan(""), "0"}, {double(0.1f), "0.1"},
    };
    for (const auto& [x, text] : cases) EXPECT_EQ(mcp::secs(x).dump(), text) << x;
}

}  // namespace
