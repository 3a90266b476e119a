// Leftover folders of killed exports: which names are theirs, and which of
// them the next export into the folder removes.
#include <gtest/gtest.h>

#include <fstream>

#include "OstrelKit/export/StaleExports.h"
#include "support/MediaFixtures.h"

using namespace ostrel;
namespace fs = std::filesystem;

TEST(StaleExports, NamesOfExportFolders) {
    for (const char* name : {".out.mp4.export-AbC123", ".a.export-000000", ".x.gif.export-zzzzzz"})
        EXPECT_TRUE(isExportTempName(name)) << name;
    for (const char* name : {"out.mp4.export-AbC123", "..export-AbC123", ".out.mp4.export-AbC12",
                             ".out.mp4.export-AbC1234", ".out.mp4.export-AbC/23", ".out.mp4.exporT-AbC123",
                             ".kestrune-tmp-abc", ""})
        EXPECT_FALSE(isExportTempName(name)) << name;
}

TEST(StaleExports, OnlyFoldersUntouchedForTheAgeGo) {
    fixtures::MediaFolder folder;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    auto make = [&](const std::string& name, bool aged, bool freshInside) {
        const fs::path dir = folder / name;
        fs::create_directory(dir);
        std::ofstream(dir / "out.mp4") << "partial";
        if (aged) fs::last_write_time(dir / "out.mp4", freshInside ? fs::file_time_type::clock::now() : old);
        if (aged) fs::last_write_time(dir, old);
        return dir;
    };
    const auto killed = make(".out.mp4.export-Ab12Cd", true, false);
    const auto running = make(".out.mp4.export-Ef34Gh", false, false);
    const auto stillWriting = make(".long.mov.export-Ij56Kl", true, true);  // a long export's folder
    const auto other = make("export-Mn78Op", true, false);
    std::ofstream(folder / ".note.export-Qr90St") << "a file, not a folder";
    fs::last_write_time(folder / ".note.export-Qr90St", old);
    // A link to a folder elsewhere is left alone, never followed.
    fixtures::MediaFolder elsewhere;
    std::ofstream(elsewhere / "keep.txt") << "keep";
    fs::create_directory_symlink(elsewhere.path(), folder / ".link.mp4.export-Uv12Wx");

    EXPECT_EQ(sweepStaleExports(folder.path()), 1);
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(stillWriting));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(folder / ".note.export-Qr90St"));
    EXPECT_TRUE(fs::exists(elsewhere / "keep.txt"));
    EXPECT_EQ(sweepStaleExports(folder / "missing"), 0);
}
