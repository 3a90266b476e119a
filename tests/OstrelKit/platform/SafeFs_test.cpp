#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <csignal>

#include "../project/TempFolder.h"
#include "FileSizeLimit.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/platform/SafePlacing.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

size_t entries(const fs::path& folder) {
    return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

}  // namespace

TEST(SafeFs, ValidNames) {
    for (const char* good : {"Clip.mov", "clip 2.mov", "Caf\xC3\xA9.png", "a..b", "x"}) EXPECT_TRUE(SafeFs::validName(good)) << good;
    for (const char* bad : {"", ".", "..", "../x.mov", "a/b.mov", "/abs", ".hidden", "a:b", "tab\there", "nl\n", "del\x7F"})
        EXPECT_FALSE(SafeFs::validName(bad)) << bad;
}

TEST(SafeFs, CleanNamesAreSingleSafeNamesKeepingTheExtension) {
    const struct {
        std::string from, to;
    } cases[] = {
        {"Clip.mov", "Clip.mov"},
        {"a:b.mov", "a_b.mov"},
        {".Clip.mov", "Clip.mov"},
        {"..mov", "Media.mov"},
        {"ctl\x01.mov", "ctl_.mov"},
        {"tab\there.m\x7F" "4v", "tab_here.m_4v"},
        {"../../etc/evil", "_.._etc_evil"},
        {"/etc/passwd", "_etc_passwd"},
        {"..", "Media"},
        {"", "Media"},
        {".hidden", "hidden"},
        {" .hidden", "Media.hidden"},
        {"Caf\xC3\xA9 take.final.mov", "Caf\xC3\xA9 take.final.mov"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SafeFs::cleanName(c.from, "Media"), c.to) << c.from;
        EXPECT_TRUE(SafeFs::validName(SafeFs::cleanName(c.from, "Media"))) << c.from;
    }
    // A long name is cut between characters and keeps its extension.
    const std::string cut = SafeFs::cleanName("\xC3\xA9" + std::string(300, 'x') + "\xC3\xA9\xC3\xA9.mov", "Media");
    EXPECT_LE(cut.size(), 200u);
    EXPECT_TRUE(cut.ends_with("x.mov")) << cut;
    EXPECT_EQ(SafeFs::cleanName(std::string(195, 'e') + "\xC3\xA9x.png", "Media"), std::string(195, 'e') + ".png");
}

TEST(SafeFs, WriteAtomicReplacesWholeOrNotAtAll) {
    TempFolder tmp;
    auto file = tmp.file("Project.json", "old");
    ::chmod(file.c_str(), 0600);
    ASSERT_TRUE(SafeFs::writeAtomic(file, "new contents").ok());
    EXPECT_EQ(TempFolder::contents(file), "new contents");
    struct stat st{};
    ::stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    {
        // The disk "fills up" halfway through the write.
        FileSizeLimit limit(4);
        auto r = SafeFs::writeAtomic(file, std::string(100, 'x'));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().code, EFBIG);
        EXPECT_EQ(r.error().description, "Couldn't write \u201CProject.json\u201D (File too large).");
    }
    EXPECT_EQ(TempFolder::contents(file), "new contents");
    EXPECT_EQ(entries(tmp.path()), 1u);  // no temporary file left behind

    // A folder in the way is not replaced.
    fs::create_directory(tmp / "taken");
    tmp.file("taken/inside", "keep");
    EXPECT_FALSE(SafeFs::writeAtomic(tmp / "taken", "x").ok());
    EXPECT_EQ(TempFolder::contents(tmp / "taken/inside"), "keep");
    auto missingFolder = SafeFs::writeAtomic(tmp / "no/such/file.json", "x");
    ASSERT_FALSE(missingFolder.ok());
    EXPECT_EQ(missingFolder.error().description,
              "Couldn't write \u201Cfile.json\u201D (No such file or directory). Check that the folder still exists.");
}

TEST(SafeFs, SameFileByIdentity) {
    TempFolder tmp;
    auto a = tmp.file("a.mov", "a");
    auto b = tmp.file("b.mov", "a");
    fs::create_hard_link(a, tmp / "hard.mov");
    fs::create_symlink(a, tmp / "link.mov");
    EXPECT_TRUE(SafeFs::sameFile(a, a));
    EXPECT_TRUE(SafeFs::sameFile(a, tmp / "hard.mov"));
    EXPECT_TRUE(SafeFs::sameFile(tmp / "link.mov", a));
    EXPECT_FALSE(SafeFs::sameFile(a, b));
    EXPECT_FALSE(SafeFs::sameFile(a, tmp / "missing.mov"));
    EXPECT_TRUE(SafeFs::isPlainFile(a));
    EXPECT_FALSE(SafeFs::isPlainFile(tmp / "link.mov"));
    EXPECT_FALSE(SafeFs::isPlainFile(tmp.path()));
}

TEST(SafeFs, CopyNeverLosesTheDestinationOrTheSource) {
    TempFolder tmp;
    auto source = tmp.file("Clip.mov", std::string(5000, 'm'));
    auto dest = tmp.file("Media/Clip.mov", "old copy");
    ASSERT_TRUE(SafeFs::copyFile(source, dest).ok());
    EXPECT_EQ(TempFolder::contents(dest), std::string(5000, 'm'));

    // Onto itself (another name for the same file): nothing is truncated.
    fs::create_hard_link(source, tmp / "Media/Same.mov");
    ASSERT_TRUE(SafeFs::copyFile(source, tmp / "Media/Same.mov").ok());
    ASSERT_TRUE(SafeFs::copyFile(source, source).ok());
    EXPECT_EQ(TempFolder::contents(source), std::string(5000, 'm'));

    // A failed copy keeps what was there.
    auto small = tmp.file("Media/Small.mov", "old");
    {
        FileSizeLimit limit(100);
        auto r = SafeFs::copyFile(source, small);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error(), (SafeFs::CopyError{SafeFs::CopyStage::write, EFBIG}));
    }
    EXPECT_EQ(TempFolder::contents(small), "old");
    fs::create_directory(tmp / "Media/Folder.mov");
    EXPECT_EQ(SafeFs::copyFile(source, tmp / "Media/Folder.mov").error().stage, SafeFs::CopyStage::write);
    EXPECT_EQ(entries(tmp / "Media"), 4u);

    // The source is never followed through a link, and must exist.
    fs::create_symlink(source, tmp / "link.mov");
    EXPECT_EQ(SafeFs::copyFile(tmp / "link.mov", tmp / "out.mov").error(),
              (SafeFs::CopyError{SafeFs::CopyStage::read, ELOOP}));
    EXPECT_EQ(SafeFs::copyFile(tmp / "none.mov", tmp / "out.mov").error(),
              (SafeFs::CopyError{SafeFs::CopyStage::read, ENOENT}));
    EXPECT_EQ(SafeFs::copyFile(tmp / "Media", tmp / "out.mov").error().stage, SafeFs::CopyStage::read);
    EXPECT_FALSE(fs::exists(tmp / "out.mov"));
}

TEST(SafeFs, ReplaceDirSwapsOrLeavesTheOldFolder) {
    TempFolder tmp;
    auto dir = tmp / "pack";
    auto fill = [](std::string content) {
        return [content](const fs::path& staging) -> Status<SafeFs::Error> {
            std::ofstream(staging / "shot.json") << content;
            return Ok{};
        };
    };
    ASSERT_TRUE(SafeFs::replaceDir(dir, fill("first")).ok());
    EXPECT_EQ(TempFolder::contents(dir / "shot.json"), "first");
    tmp.file("pack/old-only", "x");
    ASSERT_TRUE(SafeFs::replaceDir(dir, fill("second")).ok());
    EXPECT_EQ(TempFolder::contents(dir / "shot.json"), "second");
    EXPECT_FALSE(fs::exists(dir / "old-only"));

    auto failing = [](const fs::path& staging) -> Status<SafeFs::Error> {
        std::ofstream(staging / "shot.json") << "half";
        return fail(SafeFs::Error{EIO, "Download failed."});
    };
    EXPECT_EQ(SafeFs::replaceDir(dir, failing).error().description, "Download failed.");
    EXPECT_EQ(TempFolder::contents(dir / "shot.json"), "second");
    EXPECT_EQ(entries(tmp.path()), 1u);
}

TEST(SafeFs, LocksAndStaleTemporaries) {
    TempFolder tmp;
    auto lockFile = tmp / "index.lock";
    {
        auto lock = SafeFs::FileLock::acquire(lockFile);
        ASSERT_TRUE(lock.ok());
        int other = ::open(lockFile.c_str(), O_RDWR);
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
        ::close(other);
    }
    int after = ::open(lockFile.c_str(), O_RDWR);
    EXPECT_EQ(::flock(after, LOCK_EX | LOCK_NB), 0);
    ::close(after);

    auto stale = tmp.file(std::string(SafeFs::tempPrefix) + "old", "x");
    tmp.file(std::string(SafeFs::tempPrefix) + "olddir/inner", "x");
    auto fresh = tmp.file(std::string(SafeFs::tempPrefix) + "new", "x");
    auto mine = tmp.file("Project.json", "x");
    utimbuf old{::time(nullptr) - 7200, ::time(nullptr) - 7200};
    for (const auto& p : {stale, tmp / (std::string(SafeFs::tempPrefix) + "olddir"), mine}) ::utime(p.c_str(), &old);
    EXPECT_EQ(SafeFs::sweepStale(tmp.path(), std::chrono::hours(1)), 2);
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(mine));
    EXPECT_FALSE(fs::exists(stale));
}

TEST(SafeFs, ReadAllSaysWhyAFileCannotBeOpened) {
    TempFolder tmp;
    EXPECT_EQ(*SafeFs::readAll(tmp.file("a.json", "{}")), "{}");
    EXPECT_EQ(SafeFs::readAll(tmp / "b.json").error().description,
              "The file \u201Cb.json\u201D couldn't be opened because there is no such file.");
    EXPECT_EQ(SafeFs::readAll(tmp.path()).error().code, EISDIR);
}

// A FIFO blocks a reader for ever and /dev/zero never ends: both are refused
// before a byte is read, and so is a file past the cap.
TEST(SafeFs, OnlyRegularFilesWithinTheCapAreRead) {
    TempFolder tmp;
    const fs::path fifo = tmp / "pipe.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string notRegular = " couldn't be opened because it is not a regular file.";
    EXPECT_EQ(SafeFs::readAll(fifo).error().description, "The file \u201Cpipe.json\u201D" + notRegular);
    EXPECT_EQ(SafeFs::readAll("/dev/zero").error().description, "The file \u201Czero\u201D" + notRegular);
    EXPECT_EQ(SafeFs::checkReadable(fifo, SafeFs::maxReadBytes).error().code, ENODEV);

    const fs::path big = tmp.file("big.json", "{}");
    fs::resize_file(big, SafeFs::maxReadBytes + 1);  // sparse: nothing is written
    EXPECT_EQ(SafeFs::readAll(big).error().description,
              "The file \u201Cbig.json\u201D couldn't be opened because it is larger than 64 MiB.");
    EXPECT_EQ(SafeFs::readAll(tmp.file("small.json", "12345"), 4).error().code, EFBIG);
    EXPECT_EQ(*SafeFs::readAll(tmp / "small.json", 5), "12345");
    EXPECT_TRUE(SafeFs::checkReadable(big, SafeFs::maxReadBytes + 1));
}

// Where the system cannot swap two folders, the old one waits aside until the
// new one is in place: a replacement cut short between its renames leaves it
// for the next open to put back, and a sweep of old leftovers puts it back
// too instead of removing it.
TEST(SafeFs, AFolderSetAsideByAReplacementCutShortIsPutBack) {
    struct CutShort {};
    struct Calls {
        SafeFs::FileCalls calls;
        int renames = 0;
        Calls() {
            calls.exchange = [](const fs::path&, const fs::path&) {
                errno = EINVAL;
                return -1;
            };
            calls.rename = [this](const fs::path& from, const fs::path& to) {
                if (++renames == 2) throw CutShort{};  // the old folder is aside, the new one not yet in place
                return ::rename(from.c_str(), to.c_str());
            };
            SafeFs::setFileCallsForTests(&calls);
        }
        ~Calls() { SafeFs::setFileCallsForTests(nullptr); }
    };
    auto fill = [](const fs::path& staging) -> Status<SafeFs::Error> {
        std::ofstream(staging / "shot.json") << "new";
        return Ok{};
    };
    for (bool byOpen : {true, false}) {
        TempFolder tmp;
        const fs::path dir = tmp.file("pack/shot.json", "old").parent_path();
        {
            Calls cut;
            EXPECT_THROW((void)SafeFs::replaceDir(dir / "", fill), CutShort);  // "pack/" names "pack"
        }
        ASSERT_FALSE(fs::exists(dir));
        EXPECT_FALSE(SafeFs::recoverAside(tmp / "other"));
        if (byOpen) {
            EXPECT_TRUE(SafeFs::recoverAside(dir));
        } else {
            // Young as they are, no save holds them any more.
            SafeFs::sweepStale(tmp.path(), std::chrono::hours(1));
            EXPECT_EQ(entries(tmp.path()), 1u) << "the new folder went, the old one came back";
        }
        EXPECT_EQ(TempFolder::contents(dir / "shot.json"), "old");
        EXPECT_FALSE(SafeFs::recoverAside(dir));  // something is there now
    }
}

// A save killed part-way leaves the folder it built in beside the project:
// the next sweep takes it at once, young as it is, while the folder a save
// still builds in stays, however old, and other young entries wait for
// their age.
TEST(SafeFs, ASweepTakesAKilledSavesFolderAtOnceAndNeverOneASaveHolds) {
    TempFolder tmp;
    const fs::path dir = tmp.file("pack/shot.json", "old").parent_path();
    const pid_t child = ::fork();
    if (child == 0) {
        (void)SafeFs::replaceDir(dir, [](const fs::path& staging) -> Status<SafeFs::Error> {
            std::ofstream(staging / "take.mov") << "half a copy";
            ::_exit(0);  // as by kill -9: no clean-up
        });
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto young = tmp.file(std::string(SafeFs::tempPrefix) + "young", "x");
    ASSERT_EQ(entries(tmp.path()), 3u);

    int swept = -1;
    const auto built = SafeFs::replaceDir(dir, [&](const fs::path& staging) -> Status<SafeFs::Error> {
        utimbuf old{::time(nullptr) - 7200, ::time(nullptr) - 7200};
        ::utime(staging.c_str(), &old);
        swept = SafeFs::sweepStale(tmp.path(), std::chrono::hours(1));
        std::ofstream(staging / "shot.json") << "new";
        return Ok{};
    });
    ASSERT_TRUE(built) << built.error().description;
    EXPECT_EQ(swept, 1) << "only the killed save's folder";
    EXPECT_EQ(TempFolder::contents(dir / "shot.json"), "new");
    EXPECT_TRUE(fs::exists(young));
    EXPECT_EQ(entries(tmp.path()), 2u);
}

// A move that must not replace: a file or a folder already at the place
// stays as it was, and so does what was to be moved.
TEST(SafeFs, MoveNewNeverReplacesWhatIsThere) {
    TempFolder tmp;
    const auto from = tmp.file("from.json", "moved");
    const auto taken = tmp.file("taken.json", "kept");
    fs::create_directory(tmp / "full");
    tmp.file("full/inside.json", "inside");
    for (const fs::path& place : {taken, tmp / "full"}) {
        const auto refused = SafeFs::moveNew(from, place);
        ASSERT_FALSE(refused) << place;
        EXPECT_TRUE(refused.error().code == EEXIST || refused.error().code == ENOTEMPTY) << place;
        EXPECT_EQ(TempFolder::contents(from), "moved");
    }
    EXPECT_EQ(TempFolder::contents(taken), "kept");
    ASSERT_TRUE(SafeFs::moveNew(from, tmp / "new.json"));
    EXPECT_EQ(TempFolder::contents(tmp / "new.json"), "moved");
    EXPECT_FALSE(fs::exists(from));
}

// A folder of the user's own: made private, narrowed when others may look
// in, and refused when a link or a file stands in its place.
TEST(SafeFs, OwnFolderIsPrivateAndNeverALink) {
    TempFolder tmp;
    auto mode = [](const fs::path& p) {
        struct stat st{};
        return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 0777 : 0u;
    };
    ASSERT_TRUE(SafeFs::ownFolder(tmp / "deep" / "Logos"));
    EXPECT_EQ(mode(tmp / "deep" / "Logos"), 0700u);
    fs::create_directory(tmp / "open");
    fs::permissions(tmp / "open", fs::perms::all);
    ASSERT_TRUE(SafeFs::ownFolder(tmp / "open"));
    EXPECT_EQ(mode(tmp / "open"), 0700u);
    fs::create_directory(tmp / "elsewhere");
    fs::create_directory_symlink(tmp / "elsewhere", tmp / "link");
    tmp.file("file", "not a folder");
    for (const char* name : {"link", "file"}) {
        const auto refused = SafeFs::ownFolder(tmp / name);
        ASSERT_FALSE(refused) << name;
        EXPECT_EQ(refused.error().code, ENOTDIR) << name;
        EXPECT_NE(refused.error().description.find("Couldn't make the folder"), std::string::npos)
            << refused.error().description;
    }
}

// Writing a file that must not replace another's: a file already there is
// left as it was, and a new one appears whole with nothing left beside it.
TEST(SafeFs, WriteNewNeverReplacesAFile) {
    TempFolder tmp;
    const auto taken = tmp.file("a.json", "first");
    const auto refused = SafeFs::writeNew(taken, "second");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, EEXIST);
    EXPECT_EQ(TempFolder::contents(taken), "first");
    ASSERT_TRUE(SafeFs::writeNew(tmp / "b.json", "new"));
    EXPECT_EQ(TempFolder::contents(tmp / "b.json"), "new");
    EXPECT_EQ(entries(tmp.path()), 2u);
}

// A file written as it comes: nothing at its place until it is whole, never
// swept while written, gone when dropped, and placed over what is there or
// only where nothing is.
TEST(SafeFs, APartFileIsSeenOnlyWholeAndNeverSweptWhileWritten) {
    TempFolder tmp;
    const fs::path movie = tmp / "movie.mov";
    {
        auto part = SafeFs::PartFile::create(movie);
        ASSERT_TRUE(part.ok()) << part.error().description;
        ASSERT_TRUE(part->write("first half, ", 12));
        // An encoder opens the file itself and writes on.
        std::ofstream(part->path(), std::ios::app) << "second half";
        EXPECT_FALSE(fs::exists(movie));
        EXPECT_EQ(SafeFs::sweepStale(tmp.path(), std::chrono::seconds(0)), 0);
        EXPECT_TRUE(fs::exists(part->path()));
        ASSERT_TRUE(part->commit());
    }
    EXPECT_EQ(TempFolder::contents(movie), "first half, second half");
    EXPECT_EQ(entries(tmp.path()), 1u);

    {
        auto dropped = SafeFs::PartFile::create(tmp / "dropped.mov");
        ASSERT_TRUE(dropped.ok());
        ASSERT_TRUE(dropped->write("partial", 7));
    }
    EXPECT_EQ(entries(tmp.path()), 1u);

    struct Case {
        SafeFs::PartFile::Place place;
        bool placed;
        const char* left;
    };
    for (const Case c : {Case{SafeFs::PartFile::Place::replacing, true, "new"},
                         Case{SafeFs::PartFile::Place::onlyNew, false, "old"}}) {
        const auto taken = tmp.file("taken.json", "old");
        auto part = SafeFs::PartFile::create(taken);
        ASSERT_TRUE(part.ok());
        ASSERT_TRUE(part->write("new", 3));
        const auto committed = part->commit(c.place);
        EXPECT_EQ(committed.ok(), c.placed) << c.left;
        if (!committed) {
            EXPECT_EQ(committed.error().code, EEXIST);
        }
        EXPECT_EQ(TempFolder::contents(taken), c.left);
        EXPECT_EQ(entries(tmp.path()), 2u) << c.left;
        fs::remove(taken);
    }

    const auto nowhere = SafeFs::PartFile::create(tmp / "no" / "such" / "clip.mov");
    ASSERT_FALSE(nowhere.ok());
    EXPECT_EQ(nowhere.error().description.rfind("Couldn't write \u201Cclip.mov\u201D", 0), 0u)
        << nowhere.error().description;
}

// A finished file put in its place replaces what is there and is flushed
// there; a failed move leaves both ends alone and names what was moved. A
// file made for an encoder's own writes never opens what is already there.
TEST(SafeFs, MoveIntoReplacesAndFlushesAndCreateNewOpensOnlyANewFile) {
    TempFolder tmp;
    struct Flushes {
        SafeFs::FileCalls calls;
        int count = 0;
        Flushes() {
            calls.flush = [this](int fd) {
                ++count;
                return ::fsync(fd);
            };
            SafeFs::setFileCallsForTests(&calls);
        }
        ~Flushes() { SafeFs::setFileCallsForTests(nullptr); }
    };
    const auto from = tmp.file("staging/clip.mov", "new");
    const auto taken = tmp.file("clip.mov", "old");
    {
        Flushes flushes;
        ASSERT_TRUE(SafeFs::moveInto(from, taken));
        EXPECT_EQ(flushes.count, 1) << "the folder entry is flushed";
    }
    EXPECT_EQ(TempFolder::contents(taken), "new");
    EXPECT_FALSE(fs::exists(from));
    const auto missing = SafeFs::moveInto(from, taken);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().code, ENOENT);
    EXPECT_EQ(missing.error().description.rfind("Couldn't move \u201Cclip.mov\u201D", 0), 0u)
        << missing.error().description;
    EXPECT_EQ(TempFolder::contents(taken), "new");

    fs::create_symlink(tmp / "elsewhere.gif", tmp / "link.gif");
    for (const fs::path& there : {taken, tmp / "link.gif"}) {
        const auto refused = SafeFs::createNew(there);
        ASSERT_FALSE(refused) << there;
        EXPECT_EQ(refused.error().code, EEXIST) << there;
    }
    EXPECT_FALSE(fs::exists(tmp / "elsewhere.gif"));
    EXPECT_EQ(TempFolder::contents(taken), "new");
    const auto made = SafeFs::createNew(tmp / "out.gif");
    ASSERT_TRUE(made) << made.error().description;
    EXPECT_EQ(::write(*made, "GIF", 3), 3);
    ::close(*made);
    EXPECT_EQ(TempFolder::contents(tmp / "out.gif"), "GIF");
}
