// The window's model as a project record, the package built from it, the
// package written and read back (also when the writer dies part-way), and a
// read project shown again with its recordings found.
#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "support/PreviewFakes.h"
#include "../../model/ModelTestKit.h"
#include "NimbaloApp/model/FileAccess.h"

namespace nimbalo {
namespace {

namespace fs = std::filesystem;
using test::ModelRig;

class ProjectFolder {
public:
    ProjectFolder() {
        root_ = fs::temp_directory_path() / ("project-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~ProjectFolder() { fs::remove_all(root_); }
    fs::path operator/(const std::string& name) const { return root_ / name; }
    const fs::path& path() const { return root_; }
    // A file of `bytes` bytes (movies are told by their extension).
    fs::path file(const std::string& name, size_t bytes = 5) const {
        const fs::path p = root_ / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << std::string(bytes, 'm');
        return p;
    }

private:
    fs::path root_;
};

ostrel::DeviceTrack track(const fs::path& url) {
    ostrel::DeviceTrack t;
    t.name = "iPad";
    t.url = url;
    return t;
}

TEST(ProjectMapping, RelativePathsFollowSharedComponents) {
    struct Case {
        const char* base;
        const char* target;
        const char* expected;
    };
    for (const Case& c : {
             Case{"/Users/me/Projects", "/Users/me/Movies/take.mov", "../Movies/take.mov"},
             Case{"/Users/me/Movies", "/Users/me/Movies/take.mov", "take.mov"},
             Case{"/Users/me/Projects", "/Users/me/Projects/Launch.kestrune/Media/take.mov",
                  "Launch.kestrune/Media/take.mov"},
             Case{"/Users/me/Projects", "/Volumes/Card/take.mov", "../../../Volumes/Card/take.mov"},
             Case{"/Users/me/Movies/take.mov", "/Users/me/Movies/take.mov", ""},
             Case{"/Users/me/./Projects/../Movies/", "/Users/me/Movies/a/take.mov", "a/take.mov"},
         })
        EXPECT_EQ(Loading::relativePath(c.base, c.target), c.expected) << c.base << " -> " << c.target;
}

TEST(ProjectMapping, WindowWithoutFootageGivesNoRecordAndCannotBeSaved) {
    ModelRig rig(false);
    EXPECT_FALSE(rig.f().loading.projectFile("/tmp").has_value());
    auto contents = rig.f().loading.packageContents(std::nullopt, true, std::nullopt, {}, {});
    ASSERT_FALSE(contents);
    EXPECT_EQ(Loading::describe(contents.error()), "There's nothing to save yet.");
    ProjectFolder folder;
    EXPECT_FALSE(rig.f().loading.write(folder / "Empty.kestrune"));
    EXPECT_FALSE(fs::exists(folder / "Empty.kestrune"));
}

TEST(ProjectMapping, FieldsFollowTheirRules) {
    ModelRig rig;
    AppModel& m = rig.m();
    m.setFootage(ostrel::Footage{{{"/Users/me/Movies/a.mov", 4, 0}, {"/Users/me/Movies/b.mov", 3, 0.5}}});
    m.setOffLanes({ostrel::TrackLane::video, ostrel::TrackLane::blur, ostrel::TrackLane::taps});
    m.setPrimaryPlacement({0.00005f, 0, 0, 1.00005f});
    m.setOuterVideoOffset(0.004);
    m.setOuterVideo(fs::path("/Users/me/Movies/cover.mov"));
    rig.preview->still = true;
    rig.preview->stillDurationValue = 4.5;

    auto p = rig.f().loading.projectFile(std::nullopt);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->version, 4);
    EXPECT_EQ(p->video, "/Users/me/Movies/a.mov");
    EXPECT_FALSE(p->videoRelative);
    ASSERT_TRUE(p->clips);
    ASSERT_EQ(p->clips->size(), 2u);
    EXPECT_FALSE((*p->clips)[0].relative);
    EXPECT_FALSE((*p->clips)[0].sourceIn);
    EXPECT_EQ((*p->clips)[1].sourceIn, 0.5);
    EXPECT_EQ(p->offLanes, (std::vector<ostrel::TrackLane>{ostrel::TrackLane::blur, ostrel::TrackLane::taps,
                                                            ostrel::TrackLane::video}));
    EXPECT_FALSE(p->lockedLanes);
    EXPECT_FALSE(p->primaryPlacement);
    EXPECT_FALSE(p->outerVideoOffset);
    EXPECT_EQ(p->stillDuration, 4.5);
    EXPECT_TRUE(p->titles.empty());
    EXPECT_FALSE(p->callouts);
    EXPECT_FALSE(p->extraTracks);
    EXPECT_FALSE(p->rotationMarkers);
    EXPECT_FALSE(p->foldMarkers);
    EXPECT_FALSE(p->captions);
    EXPECT_FALSE(p->bookmarks);  // outside a sandbox
    EXPECT_FALSE(p->packaged);

    m.setPrimaryPlacement({0.0002f, 0, 0, 1});
    m.setOuterVideoOffset(0.006);
    m.setExtraTracks({track("/Volumes/Card/ipad.mov")});
    p = rig.f().loading.projectFile(fs::path("/Users/me/Projects"));
    EXPECT_TRUE(p->primaryPlacement);
    EXPECT_EQ(p->outerVideoOffset, 0.006);
    EXPECT_EQ(p->videoRelative, "../Movies/a.mov");
    EXPECT_EQ((*p->clips)[1].relative, "../Movies/b.mov");
    ASSERT_TRUE(p->extraTrackRelatives);
    EXPECT_EQ(p->extraTrackRelatives->at(m.extraTracks()[0].id.string()), "../../../Volumes/Card/ipad.mov");

    m.setOuterVideo(std::nullopt);
    EXPECT_FALSE(rig.f().loading.projectFile(std::nullopt)->outerVideoOffset);
}

TEST(ProjectPackageContents, NamesAreUniqueWithoutRegardToCase) {
    ProjectFolder folder;
    ModelRig rig;
    AppModel& m = rig.m();
    const auto take = folder.file("a/take.mov");
    m.setFootage(ostrel::Footage::single(take, 4));  // named twice: as the recording and its clip
    m.setExtraTracks({track(folder.file("b/take.mov"))});
    auto audio = m.audio();
    audio.music = folder.file("c/TAKE.MOV");
    m.setAudio(audio);

    auto contents = rig.f().loading.packageContents(folder.path(), true, std::nullopt, {}, {});
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->copies.size(), 3u);
    EXPECT_EQ(contents->copies[0].name, "take.mov");
    EXPECT_EQ(contents->copies[1].name, "take 2.mov");
    EXPECT_EQ(contents->copies[2].name, "TAKE 3.MOV");
    EXPECT_EQ(contents->packaged.at(take.string()), "Media/take.mov");
    auto decoded = ostrel::ProjectFile::decode(contents->json);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->packaged, contents->packaged);
    EXPECT_FALSE(decoded->keepOutside);

    // A file kept outside is never copied and is listed as kept outside.
    contents = rig.f().loading.packageContents(folder.path(), true, std::nullopt, {}, {take.string()});
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->copies.size(), 2u);
    EXPECT_EQ(contents->copies[0].name, "take.mov");  // the other take.mov now comes first
    EXPECT_EQ(ostrel::ProjectFile::decode(contents->json)->keepOutside, std::vector<std::string>{take.string()});

    // Embedding nothing else and no current package: nothing copied.
    contents = rig.f().loading.packageContents(folder.path(), false, std::nullopt, {}, {});
    ASSERT_TRUE(contents);
    EXPECT_TRUE(contents->copies.empty());
    EXPECT_TRUE(contents->packaged.empty());
    EXPECT_FALSE(ostrel::ProjectFile::decode(contents->json)->packaged);
}

TEST(ProjectPackageContents, FileGoneFromItsPlaceIsCopiedAgainFromTheCurrentPackage) {
    ProjectFolder folder;
    ModelRig rig;
    const auto take = folder / "gone/take.mov";
    rig.m().setFootage(ostrel::Footage::single(take, 4));
    const fs::path package = folder / "Launch.kestrune";
    folder.file("Launch.kestrune/Media/take.mov");
    const auto contents =
        rig.f().loading.packageContents(folder.path(), true, package, {{take.string(), "Media/take.mov"}}, {});
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->copies.size(), 1u);
    EXPECT_EQ(contents->copies[0].from, package / "Media/take.mov");
    EXPECT_EQ(contents->copies[0].name, "take.mov");

    // Not embedding others: only media already inside the current package count.
    rig.m().setFootage(ostrel::Footage::single(folder.file("outside.mov"), 4));
    EXPECT_TRUE(rig.f().loading.packageContents(folder.path(), false, package, {}, {})->copies.empty());
}

TEST(ProjectPackageWrite, WrittenAndReadBackGivesTheSameProject) {
    ProjectFolder folder;
    ModelRig rig;
    AppModel& m = rig.m();
    m.setFootage(ostrel::Footage::single(folder.file("Movies/take.mov"), 4));
    m.setExtraTracks({track(folder.file("Movies/ipad.mov"))});
    m.setMotion(ostrel::MotionPreset::orbitGlide);
    m.setColor1({0.25, 0.5, 0.75, 1});
    ostrel::Title title;
    title.text = "Hello";
    m.setTitles({title});
    m.setLockedLanes({ostrel::TrackLane::music});
    m.setEdits(ostrel::EditList::identity(2));

    const fs::path package = folder / "Projects/Launch.kestrune";
    fs::create_directories(package.parent_path());
    ASSERT_TRUE(rig.f().loading.write(package));
    EXPECT_EQ(m.projectURL(), package);
    EXPECT_FALSE(m.isEdited());

    auto read = ostrel::ProjectFile::read(package);
    ASSERT_TRUE(read);
    // What was written, with its media re-pointed into the package.
    auto expected = *rig.f().loading.projectFile(package.parent_path());
    expected.packaged = std::map<std::string, std::string>{{(folder / "Movies/take.mov").string(), "Media/take.mov"},
                                                          {(folder / "Movies/ipad.mov").string(), "Media/ipad.mov"}};
    expected.follow(ostrel::ProjectPackage::packagedURLs(expected.packaged, package));
    EXPECT_EQ(*read, expected);
    EXPECT_EQ(read->video, package / "Media/take.mov");
    EXPECT_TRUE(fs::exists(package / "Media/ipad.mov"));

    // Saved again while using the copies inside the package: they stay.
    m.setFootage(ostrel::Footage::single(package / "Media/take.mov", 4));
    fs::remove(folder / "Movies/take.mov");
    ASSERT_TRUE(rig.f().loading.write(package));
    EXPECT_EQ(fs::file_size(package / "Media/take.mov"), 5u);
    read = ostrel::ProjectFile::read(package);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->video, package / "Media/take.mov");
}

TEST(ProjectPackageWrite, PlainProjectFileBecomesAPackageInItsPlace) {
    ProjectFolder folder;
    ModelRig rig;
    rig.m().setFootage(ostrel::Footage::single(folder.file("take.mov"), 4));
    const fs::path plain = folder.path() / "Old.nimbalo";
    ostrel::ProjectFile old;
    old.video = folder.path() / "take.mov";
    ASSERT_TRUE(ostrel::SafeFs::writeAtomic(plain, *old.encoded()));
    ASSERT_TRUE(rig.f().loading.write(plain));
    EXPECT_TRUE(fs::is_directory(plain));
    EXPECT_TRUE(ostrel::ProjectFile::read(plain));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
}

// A writer killed at any moment leaves the project as it was before that save.
TEST(ProjectPackageWrite, KilledWhileSavingLeavesThePreviousProjectReadable) {
    ProjectFolder folder;
    ModelRig rig;
    const size_t big = size_t(24) << 20;
    rig.m().setFootage(ostrel::Footage::single(folder.file("take.mov", big), 4));
    const fs::path package = folder / "Launch.kestrune";
    ASSERT_TRUE(rig.f().loading.write(package));
    const auto before = ostrel::ProjectFile::read(package);
    ASSERT_TRUE(before);

    for (int delayMs : {1, 7, 20, 45, 90}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) (void)rig.f().loading.write(package);
        }
        usleep(useconds_t(delayMs) * 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const auto after = ostrel::ProjectFile::read(package);
        ASSERT_TRUE(after) << "killed after " << delayMs << " ms";
        EXPECT_EQ(*after, *before);
        EXPECT_EQ(fs::file_size(package / "Media/take.mov"), big);
    }
}

class PresentTest : public ::testing::Test {
protected:
    ProjectFolder folder;
    ModelRig rig;
    std::vector<std::string> asked;
    std::deque<std::optional<fs::path>> answers;
    std::optional<ostrel::Footage> loaded;
    bool loadedUnsaved = false;

    static ostrel::Task<std::optional<fs::path>> answeredNow(std::optional<fs::path> answer) { co_return answer; }
    bool present(const ostrel::ProjectFile& p, const fs::path& savedIn, bool unsaved = false) {
        return fakes::finishedNow(rig.f().loading.present(
            p, savedIn / "P.kestrune", savedIn, "P", unsaved,
            [this](std::string stored, ostrel::CancelToken) {
                asked.push_back(stored);
                std::optional<fs::path> a;
                if (!answers.empty()) {
                    a = answers.front();
                    answers.pop_front();
                }
                return answeredNow(a);
            },
            [this](const ostrel::ProjectFile&, const ostrel::Footage& f, const AppModel::OptionalPath&, bool u) {
                loaded = f;
                loadedUnsaved = u;
            },
            rig.m().tasks().token()));
    }

    ostrel::ProjectFile recordOf(std::vector<fs::path> clips, const fs::path& savedIn) {
        ModelRig maker;
        ostrel::Footage f;
        for (const auto& c : clips) f.clips.push_back({c, 2, 0});
        maker.m().setFootage(f);
        return *maker.f().loading.projectFile(savedIn);
    }
};

TEST_F(PresentTest, ProjectFoundByRelativePathAfterItsFolderMoved) {
    folder.file("old/take.mov");
    const auto record = recordOf({folder / "old/take.mov"}, folder / "old");
    fs::rename(folder / "old", folder / "new");
    ASSERT_TRUE(present(record, folder / "new"));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(loaded->first(), folder / "new/take.mov");
    EXPECT_FALSE(loadedUnsaved);
    EXPECT_EQ(rig.m().window().mode(), AppMode::edit);
}

TEST_F(PresentTest, EachMissingRecordingIsAskedForThenTheProjectLoadsAsChanged) {
    const auto record = recordOf({folder / "gone/a.mov", folder / "gone/b.mov"}, folder.path());
    answers = {folder.file("here/a.mov"), folder.file("here/b.mov")};
    ASSERT_TRUE(present(record, folder / "elsewhere"));
    EXPECT_EQ(asked, (std::vector<std::string>{(folder / "gone/a.mov").string(), (folder / "gone/b.mov").string()}));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->clips[0].url, folder / "here/a.mov");
    EXPECT_EQ(loaded->clips[1].url, folder / "here/b.mov");
    EXPECT_TRUE(loadedUnsaved);
}

TEST_F(PresentTest, CancellingTheQuestionLeavesTheWindowAsItWas) {
    const auto record = recordOf({folder / "gone/a.mov"}, folder.path());
    const auto before = rig.m().snapshot();
    EXPECT_FALSE(present(record, folder / "elsewhere"));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(rig.m().snapshot(), before);
    EXPECT_EQ(rig.m().window().mode(), AppMode::style);
}

TEST(FileAccessTest, OutsideASandboxNothingIsBookmarkedAndNothingToRegain) {
    ProjectFolder folder;
    const auto file = folder.file("take.mov");
    EXPECT_FALSE(FileAccess::bookmarks({file, file}));
    EXPECT_TRUE(FileAccess::regain(std::nullopt).empty());
    EXPECT_TRUE(FileAccess::regain(std::map<std::string, QByteArray>{}).empty());
    // A bookmark of a file that stayed gives no entry.
    const auto mark = FileAccess::bookmark(file);
    ASSERT_TRUE(mark);
    EXPECT_TRUE(FileAccess::regain(std::map<std::string, QByteArray>{{file.string(), *mark}}).empty());
}

}  // namespace
}  // namespace nimbalo
