// Leftover folders of killed exports: which names are theirs, and which of
// them the next export into the folder, and the next start, remove.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "OstrelKit/export/StaleExports.h"
#include "support/MediaFixtures.h"

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

// A folder as a killed export leaves it: young, a partial movie inside, held by no one.
fs::path leftBehind(const fixtures::MediaFolder& folder, const std::string& name) {
    const fs::path dir = folder / name;
    fs::create_directory(dir);
    std::ofstream(dir / "out.mp4") << "partial";
    return dir;
}

// The export folder a child made beside `output` before it was killed (no clean-up).
fs::path killedExport(const fs::path& output) {
    int ends[2];
    if (::pipe(ends) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        auto staging = ExportStaging::beside(output);
        if (!staging) ::_exit(1);
        std::ofstream(staging->path() / output.filename()) << "partial";
        const std::string made = staging->path().string();
        [[maybe_unused]] const ssize_t n = ::write(ends[1], made.data(), made.size());
        ::_exit(0);  // as by kill -9
    }
    ::close(ends[1]);
    std::string made;
    char chunk[256];
    for (ssize_t n; (n = ::read(ends[0], chunk, sizeof chunk)) > 0;) made.append(chunk, size_t(n));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return made;
}

// XDG_CACHE_HOME pointed at a folder of the test's own while it lives.
class OwnCaches {
public:
    OwnCaches() {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) old_ = old;
        ::setenv("XDG_CACHE_HOME", folder_.path().c_str(), 1);
    }
    ~OwnCaches() {
        if (old_)
            ::setenv("XDG_CACHE_HOME", old_->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
    }
    OwnCaches(const OwnCaches&) = delete;
    OwnCaches& operator=(const OwnCaches&) = delete;

private:
    fixtures::MediaFolder folder_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(StaleExports, NamesOfExportFolders) {
    for (const char* name : {".out.mp4.export-AbC123", ".a.export-000000", ".x.gif.export-zzzzzz"})
        EXPECT_TRUE(isExportTempName(name)) << name;
    for (const char* name : {"out.mp4.export-AbC123", "..export-AbC123", ".out.mp4.export-AbC12",
                             ".out.mp4.export-AbC1234", ".out.mp4.export-AbC/23", ".out.mp4.exporT-AbC123",
                             ".kestrune-tmp-abc", ""})
        EXPECT_FALSE(isExportTempName(name)) << name;
}

// A killed export's folder goes at the next export into its folder, young
// as it is; what is not an export folder of this user stays.
TEST(StaleExports, AKilledExportsFolderGoesAtTheNextExportAtOnce) {
    fixtures::MediaFolder folder;
    const auto killedMovie = leftBehind(folder, ".out.mp4.export-Ab12Cd");
    const auto killedGif = leftBehind(folder, ".out.gif.export-Ef34Gh");
    const auto other = leftBehind(folder, "export-Mn78Op");
    const auto someoneElses = leftBehind(folder, ".theirs.mp4.export-Ij56Kl");
    const bool chowned = ::chown(someoneElses.c_str(), 54321, 54321) == 0;
    std::ofstream(folder / ".note.export-Qr90St") << "a file, not a folder";
    // A link to a folder elsewhere is left alone, never followed.
    fixtures::MediaFolder elsewhere;
    std::ofstream(elsewhere / "keep.txt") << "keep";
    fs::create_directory_symlink(elsewhere.path(), folder / ".link.mp4.export-Uv12Wx");

    EXPECT_EQ(sweepStaleExports(folder.path()), 2);
    EXPECT_FALSE(fs::exists(killedMovie));
    EXPECT_FALSE(fs::exists(killedGif));
    EXPECT_TRUE(fs::exists(other));
    if (chowned) {
        EXPECT_TRUE(fs::exists(someoneElses));
    }
    EXPECT_TRUE(fs::exists(folder / ".note.export-Qr90St"));
    EXPECT_TRUE(fs::exists(elsewhere / "keep.txt"));
    EXPECT_EQ(sweepStaleExports(folder / "missing"), 0);
}

// A running export's folder stays, however old, whether its export runs in
// this process or another; once it ends the folder is gone.
TEST(StaleExports, ARunningExportsFolderStaysHoweverOld) {
    OwnCaches caches;
    fixtures::MediaFolder folder;
    const fs::path leftover = killedExport(folder / "a.mp4");
    ASSERT_FALSE(leftover.empty());
    ASSERT_TRUE(fs::exists(leftover));
    std::optional<ExportStaging> running;
    {
        auto made = ExportStaging::beside(folder / "a.mp4");
        ASSERT_TRUE(made) << made.error().description;
        running.emplace(std::move(*made));
    }
    EXPECT_FALSE(fs::exists(leftover)) << "the next export into the folder sweeps first";
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(5);
    fs::last_write_time(running->path(), old);
    EXPECT_EQ(sweepStaleExports(folder.path(), std::chrono::seconds(0)), 0);
    EXPECT_TRUE(fs::exists(running->path()));

    const fs::path path = running->path();
    running.reset();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// The next start sweeps every folder exports were made in, and forgets
// those left without export folders.
TEST(StaleExports, TheNextStartSweepsWhereExportsWereKilled) {
    OwnCaches caches;
    fixtures::MediaFolder movies, gifs;
    const fs::path movie = killedExport(movies / "demo.mp4");
    const fs::path gif = killedExport(gifs / "demo.gif");
    ASSERT_TRUE(fs::exists(movie));
    ASSERT_TRUE(fs::exists(gif));
    EXPECT_EQ(sweepRememberedExports(), 2);
    EXPECT_TRUE(fs::is_empty(movies.path()));
    EXPECT_TRUE(fs::is_empty(gifs.path()));
    // Nothing is left to look for: the folders are forgotten.
    const fs::path byHand = leftBehind(gifs, ".demo.gif.export-Zz99Yy");
    EXPECT_EQ(sweepRememberedExports(), 0);
    EXPECT_TRUE(fs::exists(byHand));
}
