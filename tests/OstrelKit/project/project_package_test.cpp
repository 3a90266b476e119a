#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "../platform/FileSizeLimit.h"
#include "OstrelKit/project/ProjectFile.h"
#include "OstrelKit/project/ProjectPackage.h"
#include "TempFolder.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

size_t entriesIn(const fs::path& folder) {
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// While it lives, file permissions bind this thread even when it runs as
// root (the two capabilities that bypass them are off).
class PermissionsApply {
public:
    PermissionsApply() {
        ::syscall(SYS_capget, &header_, saved_);
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ::syscall(SYS_capset, &header_, lowered);
    }
    ~PermissionsApply() { ::syscall(SYS_capset, &header_, saved_); }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

}  // namespace

TEST(ProjectPackage, AnyFolderIsAPackage) {
    TempFolder tmp;
    fs::create_directory(tmp / "Plain folder");
    fs::create_directory(tmp / "Demo.kestrune");
    auto file = tmp.file("Demo.json", "{}");
    EXPECT_TRUE(ProjectPackage::isPackage(tmp / "Plain folder"));
    EXPECT_TRUE(ProjectPackage::isPackage(tmp / "Demo.kestrune"));
    EXPECT_FALSE(ProjectPackage::isPackage(tmp / "Gone.kestrune"));
    EXPECT_FALSE(ProjectPackage::isPackage(file));
    EXPECT_EQ(ProjectPackage::jsonURL(file), file);
    EXPECT_EQ(ProjectPackage::jsonURL(tmp / "Demo.kestrune"), tmp / "Demo.kestrune/Project.json");
}

TEST(ProjectPackage, WritingEmbedsMediaWithoutLosingAny) {
    TempFolder tmp;
    const auto package = tmp / "Demo.kestrune";
    auto clip = tmp.file("rec/Clip.mov", "first take");
    auto notes = tmp.file("rec/notes.txt", "not media");
    fs::create_symlink(clip, tmp / "rec/Linked.mov");

    ASSERT_TRUE(ProjectPackage::write("{\"a\": 1}", {}, package).ok());
    EXPECT_EQ(TempFolder::contents(package / "Project.json"), "{\"a\": 1}");
    EXPECT_FALSE(fs::exists(package / "Media"));  // no copies: no folder

    std::vector<ProjectPackage::Copy> copies = {{clip, "Clip.mov"},
                                                {notes, "notes.txt"},
                                                {tmp / "rec/Linked.mov", "Linked.mov"},
                                                {tmp / "rec/missing.mov", "missing.mov"},
                                                {tmp / "rec", "rec.mov"}};
    ASSERT_TRUE(ProjectPackage::write("{}", copies, package).ok());
    EXPECT_EQ(TempFolder::contents(package / "Media/Clip.mov"), "first take");
    EXPECT_EQ(entriesIn(package / "Media"), 1u);  // the rest were skipped

    // Saving again with a new file of the same name replaces the copy; media
    // the second save does not name stay.
    auto other = tmp.file("rec2/Clip.mov", "second take");
    auto logo = tmp.file("rec/Logo.png", "png");
    ASSERT_TRUE(ProjectPackage::write("{}", {{logo, "Logo.png"}}, package).ok());
    ASSERT_TRUE(ProjectPackage::write("{}", {{other, "Clip.mov"}}, package).ok());
    EXPECT_EQ(TempFolder::contents(package / "Media/Clip.mov"), "second take");
    EXPECT_EQ(TempFolder::contents(package / "Media/Logo.png"), "png");

    // Re-embedding the copy that is already in the package keeps it.
    ASSERT_TRUE(ProjectPackage::write("{}", {{package / "Media/Clip.mov", "Clip.mov"}}, package).ok());
    EXPECT_EQ(TempFolder::contents(package / "Media/Clip.mov"), "second take");
    EXPECT_EQ(entriesIn(package / "Media"), 2u);
    EXPECT_EQ(entriesIn(package), 2u);
}

TEST(ProjectPackage, UnsafeNamesAreRefusedBeforeAnythingIsWritten) {
    TempFolder tmp;
    const auto package = tmp / "Demo.kestrune";
    auto clip = tmp.file("Clip.mov", "movie");
    ASSERT_TRUE(ProjectPackage::write("old", {}, package).ok());
    for (const char* name : {"../Clip.mov", "a/b.mov", "", "..", ".Clip.mov"}) {
        auto r = ProjectPackage::write("new", {{clip, name}}, package);
        ASSERT_FALSE(r.ok()) << name;
        EXPECT_EQ(r.error().code, EINVAL);
        EXPECT_EQ(r.error().description, "\u201C" + std::string(name) +
                                             "\u201D can't be used as the name of a file in the project. Use a name "
                                             "without \u201C/\u201D or \u201C:\u201D that doesn't start with a dot.");
    }
    EXPECT_EQ(TempFolder::contents(package / "Project.json"), "old");
    EXPECT_EQ(entriesIn(tmp.path()), 2u);

    // A Media folder that is a link elsewhere is not written through.
    fs::create_directory(tmp / "outside");
    fs::create_directory_symlink(tmp / "outside", package / "Media");
    EXPECT_FALSE(ProjectPackage::write("{}", {{clip, "Clip.mov"}}, package).ok());
    EXPECT_EQ(entriesIn(tmp / "outside"), 0u);
}

TEST(ProjectPackage, AnUnreadableSourceEndsTheWriteWithItsName) {
    TempFolder tmp;
    const auto package = tmp / "Demo.kestrune";
    auto first = tmp.file("First.mov", "ok");
    auto locked = tmp.file("Clip.mov", "secret");
    auto old = tmp.file("Demo.kestrune/Media/Clip.mov", "old copy");
    ::chmod(locked.c_str(), 0);
    Status<SafeFs::Error> r = Ok{};
    {
        PermissionsApply permissions;
        r = ProjectPackage::write("{}", {{first, "First.mov"}, {locked, "Clip.mov"}}, package);
    }
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().code, EACCES);
    EXPECT_EQ(r.error().description, "Couldn't read \u201CClip.mov\u201D into the project.");
    EXPECT_EQ(TempFolder::contents(package / "Media/First.mov"), "ok");  // made before the failure
    EXPECT_EQ(TempFolder::contents(old), "old copy");
}

TEST(ProjectPackage, UniqueNames) {
    std::set<std::string> used = {"clip.mov"};
    EXPECT_EQ(ProjectPackage::uniqueName("Clip.mov", used), "Clip 2.mov");
    EXPECT_EQ(ProjectPackage::uniqueName("Clip.mov", used), "Clip 3.mov");
    EXPECT_EQ(ProjectPackage::uniqueName("CLIP.MOV", used), "CLIP 4.MOV");
    EXPECT_EQ(ProjectPackage::uniqueName("Notes", used), "Notes");
    EXPECT_EQ(ProjectPackage::uniqueName("Notes", used), "Notes 2");
    EXPECT_EQ(ProjectPackage::uniqueName("take.final.mov", used), "take.final.mov");
    EXPECT_EQ(ProjectPackage::uniqueName("TAKE.final.mov", used), "TAKE.final 2.mov");
    EXPECT_EQ(ProjectPackage::uniqueName("\xC3\x89t\xC3\xA9.mov", used), "\xC3\x89t\xC3\xA9.mov");
    EXPECT_EQ(ProjectPackage::uniqueName("\xC3\xA9t\xC3\xA9.mov", used), "\xC3\xA9t\xC3\xA9 2.mov");
    EXPECT_TRUE(used.contains("clip 4.mov"));
    EXPECT_TRUE(used.contains("\xC3\xA9t\xC3\xA9.mov"));
}

TEST(ProjectPackage, PackagedPathsStayInsideThePackage) {
    TempFolder tmp;
    const auto package = tmp / "Demo.kestrune";
    tmp.file("Demo.kestrune/Media/a.mov");
    tmp.file("secret.mov");
    fs::create_directory(package / "Media/folder.mov");
    fs::create_symlink(tmp / "secret.mov", package / "Media/out.mov");
    fs::create_symlink(package / "Media/a.mov", package / "Media/in.mov");
    std::map<std::string, std::string> packaged = {
        {"/r/a.mov", "Media/a.mov"},          {"/r/dot.mov", "Media/./a.mov"},
        {"/r/up.mov", "../secret.mov"},       {"/r/deep.mov", "Media/../../secret.mov"},
        {"/r/out.mov", "Media/out.mov"},      {"/r/in.mov", "Media/in.mov"},
        {"/r/folder.mov", "Media/folder.mov"}, {"/r/gone.mov", "Media/gone.mov"},
        {"/r/abs.mov", "/etc/hostname"},
    };
    auto urls = ProjectPackage::packagedURLs(packaged, package);
    std::map<std::string, fs::path> expected = {{"/r/a.mov", package / "Media/a.mov"},
                                                {"/r/dot.mov", package / "Media/a.mov"}};
    EXPECT_EQ(urls, expected);
    EXPECT_TRUE(ProjectPackage::packagedURLs(std::nullopt, package).empty());
}

TEST(ProjectPackage, InsideTests) {
    TempFolder tmp;
    const auto package = tmp / "Demo.kestrune";
    tmp.file("Demo.kestrune/Media/a.mov");
    fs::create_directory_symlink(package, tmp / "Alias.kestrune");
    EXPECT_FALSE(ProjectPackage::isInside(package, package));
    EXPECT_TRUE(ProjectPackage::isInside(package / "Media", package));
    EXPECT_TRUE(ProjectPackage::isInside(tmp / "Alias.kestrune/Media/a.mov", package));
    EXPECT_FALSE(ProjectPackage::isInside(tmp / "Demo.kestrune2/a.mov", package));
    EXPECT_FALSE(ProjectPackage::isInside(package / "../x.mov", package));

    EXPECT_TRUE(ProjectPackage::isInsidePackage("/u/Demo.kestrune/Media/a.mov"));
    EXPECT_TRUE(ProjectPackage::isInsidePackage("/u/DEMO.KESTRUNE/Media/a.mov"));
    EXPECT_FALSE(ProjectPackage::isInsidePackage("/u/Demo.kestrune/media/a.mov"));
    EXPECT_FALSE(ProjectPackage::isInsidePackage("/u/Demo.kestrune"));
    EXPECT_FALSE(ProjectPackage::isInsidePackage("/u/Demo.kestrune/a.mov"));
    EXPECT_FALSE(ProjectPackage::isInsidePackage("/u/Demo.kestrune/x/../Other/a.mov"));
}

TEST(ProjectPackage, EmbeddableAndQuarantinedFiles) {
    TempFolder tmp;
    for (const char* name : {"a.mov", "b.MP4", "c.m4a", "d.wav", "e.png", "f.HEIC", "g.jpeg"})
        EXPECT_TRUE(ProjectPackage::isEmbeddable(tmp.file(name))) << name;
    for (const char* name : {"h.txt", "i.json", "noext", "j.kestrune"})
        EXPECT_FALSE(ProjectPackage::isEmbeddable(tmp.file(name))) << name;
    fs::create_symlink(tmp / "a.mov", tmp / "link.mov");
    EXPECT_FALSE(ProjectPackage::isEmbeddable(tmp / "link.mov"));
    EXPECT_FALSE(ProjectPackage::isEmbeddable(tmp / "missing.mov"));

    auto downloaded = tmp.file("downloaded.mov");
    EXPECT_FALSE(ProjectPackage::isQuarantined(downloaded));
    const char origin[] = "https://example.com/downloaded.mov";
    if (::setxattr(downloaded.c_str(), "user.xdg.origin.url", origin, sizeof origin - 1, 0) != 0)
        GTEST_SKIP() << "this file system keeps no user attributes";
    EXPECT_TRUE(ProjectPackage::isQuarantined(downloaded));
}

namespace {

// How a save run in a child process ended.
enum class SaveEnd { killed, finished, failed };

// Starts writeReplacing in a child process that dies (as by kill -9: no
// clean-up) at rename number `point / 2`, before it when `point` is even and
// after it when odd. Where `canSwap` is false the file system refuses to swap
// two entries in one step.
pid_t startSaveKilledAt(int point, bool canSwap, const std::string& json,
                        const std::vector<ProjectPackage::Copy>& copies, const fs::path& package) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    int step = 0;
    auto stepped = [&](auto&& call) {
        const bool here = step++ == point / 2;
        if (here && point % 2 == 0) ::_exit(0);
        const int r = call();
        if (here) ::_exit(0);
        return r;
    };
    SafeFs::FileCalls calls;
    calls.rename = [&](const fs::path& from, const fs::path& to) {
        return stepped([&] { return ::rename(from.c_str(), to.c_str()); });
    };
    calls.exchange = [&](const fs::path& a, const fs::path& b) {
        return stepped([&] {
            if (canSwap) return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
            errno = EINVAL;
            return -1;
        });
    };
    calls.flush = [](int) { return 0; };  // a killed process loses no written data
    SafeFs::setFileCallsForTests(&calls);
    ::_exit(ProjectPackage::writeReplacing(json, copies, package) ? 1 : 2);
}

SaveEnd waitForSave(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return SaveEnd::failed;
    return std::array{SaveEnd::killed, SaveEnd::finished, SaveEnd::failed}[size_t(WEXITSTATUS(status)) % 3];
}

// Every entry below `folder` made two hours older.
void ageEverything(const fs::path& folder) {
    const timespec old[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
    for (const auto& e : fs::recursive_directory_iterator(folder))
        ::utimensat(AT_FDCWD, e.path().c_str(), old, AT_SYMLINK_NOFOLLOW);
}

size_t temporaries(const fs::path& folder) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        n += e.path().filename().string().starts_with(SafeFs::tempPrefix);
    return n;
}

std::string projectUsing(const fs::path& video) {
    ProjectFile p;
    p.video = video;
    return *p.encoded();
}

}  // namespace

// A save killed at any step, on a file system that swaps two folders in one
// step and on one that cannot, leaves the old or the new project: at its path
// at every moment where the swap exists, else put back by the next open, and
// never lost to the sweep of leftovers when another project in that folder
// opens an hour later. What the killed save left is gone once the project
// opens again, straight away as an hour later.
TEST(ProjectPackage, ASaveKilledAtAnyStepLeavesTheOldOrTheNewProject) {
    const auto oldJson = projectUsing("/m/old.mov"), newJson = projectUsing("/m/new.mov");
    for (bool fromPlainFile : {false, true}) {
        // The folder before the save, copied for each run (copies are not flushed to disk).
        TempFolder before;
        if (fromPlainFile)
            before.file("Demo.kestrune", oldJson);
        else
            ASSERT_TRUE(ProjectPackage::write(oldJson, {{before.file("old.mov", "old take"), "old.mov"}},
                                              before / "Demo.kestrune"));
        ASSERT_TRUE(ProjectPackage::write(projectUsing("/m/other.mov"), {}, before / "Other.kestrune"));
        before.file("new.mov", "new take");

        for (bool canSwap : {false, true})
            for (int point = 0;; ++point) {
                const std::string trace = "plain file " + std::to_string(fromPlainFile) + ", swap " +
                                          std::to_string(canSwap) + ", point " + std::to_string(point);
                TempFolder first;
                fs::copy(before.path(), first.path(), fs::copy_options::recursive);
                const SaveEnd end = waitForSave(startSaveKilledAt(point, canSwap, newJson,
                                                                  {{first / "new.mov", "new.mov"}},
                                                                  first / "Demo.kestrune"));
                ASSERT_NE(end, SaveEnd::failed) << trace;
                if (canSwap) {
                    EXPECT_TRUE(fs::exists(ProjectPackage::jsonURL(first / "Demo.kestrune"))) << trace;
                }
                // Opened straight away, and after another project in the folder (a copy).
                TempFolder twin;
                fs::copy(first.path(), twin.path(), fs::copy_options::recursive);
                const TempFolder* folders[] = {&first, &twin};
                for (const TempFolder* folder : folders) {
                    const bool otherOpensFirst = folder == &twin;
                    const auto package = *folder / "Demo.kestrune";
                    if (otherOpensFirst) ageEverything(folder->path());
                    if (otherOpensFirst) {
                        ASSERT_TRUE(ProjectFile::read(*folder / "Other.kestrune")) << trace;
                    }
                    const auto read = ProjectFile::read(package);
                    ASSERT_TRUE(read) << trace << ", other first " << otherOpensFirst;
                    if (read->video == "/m/new.mov") {
                        EXPECT_EQ(TempFolder::contents(package / "Media/new.mov"), "new take") << trace;
                    } else {
                        EXPECT_EQ(read->video, "/m/old.mov") << trace;
                        EXPECT_NE(end, SaveEnd::finished) << trace;
                        if (!fromPlainFile) {
                            EXPECT_EQ(TempFolder::contents(package / "Media/old.mov"), "old take") << trace;
                        }
                    }
                    EXPECT_EQ(temporaries(folder->path()), 0u) << trace;
                }
                if (end == SaveEnd::finished) break;
                ASSERT_LT(point, 40) << "the save never finished";
            }
    }
}

// Saving in place writes what changed: the media the package already holds
// go into the new package as the same data, not copied again, so a save
// with no room for a second copy of the recording still succeeds; a failed
// save (a file from outside that doesn't fit) leaves the package as it was.
TEST(ProjectPackage, AnInPlaceSaveKeepsTheMediaThePackageHoldsWithoutCopying) {
    TempFolder tmp;
    const auto package = tmp / "Demo.kestrune";
    const std::string take(256 * 1024, 't');
    ASSERT_TRUE(ProjectPackage::writeReplacing(projectUsing("/m/take.mov"), {{tmp.file("take.mov", take), "take.mov"}},
                                               package));
    const auto held = package / "Media/take.mov";
    const auto identity = [](const fs::path& file) {
        struct stat st{};
        EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
        return std::pair(st.st_dev, st.st_ino);
    };
    const auto before = identity(held);
    const auto outside = tmp.file("outside.mov", take);
    {
        const FileSizeLimit room(64 * 1024);  // no room for another copy of the take
        const auto saved = ProjectPackage::writeReplacing(projectUsing("/m/new.mov"), {{held, "take.mov"}}, package);
        ASSERT_TRUE(saved) << saved.error().description;
        EXPECT_EQ(identity(held), before);
        const auto refused = ProjectPackage::writeReplacing(
            projectUsing("/m/newer.mov"), {{held, "take.mov"}, {outside, "outside.mov"}}, package);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().description, "Couldn't copy \u201Coutside.mov\u201D into the project.");
    }
    EXPECT_EQ(ProjectFile::read(package)->video, "/m/new.mov");
    EXPECT_EQ(TempFolder::contents(held), take);
    EXPECT_EQ(identity(held), before);
    EXPECT_FALSE(fs::exists(package / "Media/outside.mov"));
    EXPECT_EQ(temporaries(tmp.path()), 0u);
    EXPECT_EQ(temporaries(package / "Media"), 0u);
}

// What a save writes an open reads: a project file past the reader's limit is
// refused with a sentence before anything is written, and one at the limit
// opens again.
TEST(ProjectPackage, NeverWritesAProjectFileTheReaderRefuses) {
    TempFolder tmp;
    const auto package = tmp / "Demo.kestrune";
    const auto plain = tmp.file("Plain.kestrune", projectUsing("/m/plain.mov"));
    ASSERT_TRUE(ProjectPackage::writeReplacing(projectUsing("/m/old.mov"), {}, package));
    std::string atLimit = projectUsing("/m/new.mov");
    atLimit.resize(ProjectPackage::maxJsonBytes, ' ');  // trailing spaces: still the same project
    const std::string over = atLimit + " ";

    const std::string refused = " couldn't be saved because its project file would be larger than 64 MiB, more than "
                                "Trevanta can open. Remove some of its taps, captions or other items and try again.";
    for (const auto& r : {ProjectPackage::writeReplacing(over, {}, package), ProjectPackage::write(over, {}, package),
                          ProjectPackage::writeReplacing(over, {}, plain)}) {
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().code, EFBIG);
    }
    EXPECT_EQ(ProjectPackage::writeReplacing(over, {}, package).error().description,
              "\u201CDemo.kestrune\u201D" + refused);
    EXPECT_EQ(ProjectFile::read(package)->video, "/m/old.mov");
    EXPECT_EQ(ProjectFile::read(plain)->video, "/m/plain.mov");
    EXPECT_EQ(entriesIn(tmp.path()), 2u);

    ASSERT_TRUE(ProjectPackage::writeReplacing(atLimit, {}, package));
    const auto read = ProjectFile::read(package);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->video, "/m/new.mov");
}

// A save replaces only a project: a folder that is no package, a package-named
// folder of other things, or a file that holds no project is left as it was,
// with a sentence; projects, empty packages and new names are written.
TEST(ProjectPackage, ASaveReplacesOnlyAProject) {
    TempFolder tmp;
    const auto json = projectUsing("/m/new.mov");
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool replaced;
    };
    const auto folderWith = [](const char* entry, const std::string& content) {
        return [=](const fs::path& at) {
            fs::create_directories(at);
            std::ofstream(at / entry) << content;
        };
    };
    const auto fileWith = [](const std::string& content) {
        return [=](const fs::path& at) { std::ofstream(at) << content; };
    };
    const Case cases[] = {
        {"Documents", folderWith("letter.txt", "dear"), false},
        {"Photos.kestrune", folderWith("beach.jpg", "jpeg"), false},
        {"Empty", [](const fs::path& at) { fs::create_directories(at); }, false},
        {"notes.txt", fileWith("shopping list"), false},
        {"data.json", fileWith(R"({"name": "not a project"})"), false},
        {"Old.kestrune", folderWith("Project.json", projectUsing("/m/old.mov")), true},
        {"Legacy.nimbalo", folderWith("Project.json", projectUsing("/m/old.mov")), true},
        {"Fresh.kestrune", [](const fs::path& at) { fs::create_directories(at); }, true},
        {"Plain.kestrune", fileWith(projectUsing("/m/old.mov")), true},
        {"New.kestrune", [](const fs::path&) {}, true},
    };
    for (const auto& c : cases) {
        const fs::path at = tmp / c.name;
        c.make(at);
        const size_t before = entriesIn(tmp.path());
        const auto r = ProjectPackage::writeReplacing(json, {}, at);
        if (c.replaced) {
            ASSERT_TRUE(r) << c.name << ": " << r.error().description;
            EXPECT_EQ(ProjectFile::read(at)->video, "/m/new.mov") << c.name;
            continue;
        }
        ASSERT_FALSE(r) << c.name;
        EXPECT_EQ(r.error().description, "\u201C" + std::string(c.name) +
                                             "\u201D isn't a Trevanta project, so the project wasn't saved over "
                                             "it. Choose another name or place.");
        EXPECT_FALSE(fs::exists(at / "Project.json")) << c.name;
        EXPECT_EQ(entriesIn(tmp.path()), before) << c.name;
    }
    EXPECT_EQ(entriesIn(tmp / "Documents"), 1u);
    EXPECT_EQ(entriesIn(tmp / "Photos.kestrune"), 1u);
    std::ifstream notes(tmp / "notes.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "shopping list");
}
