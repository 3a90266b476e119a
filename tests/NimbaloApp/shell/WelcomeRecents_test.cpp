// The welcome window's recent list and the texts of a recent row.
#include <gtest/gtest.h>

#include <QString>
#include <set>
#include <string>
#include <utility>

#include "NimbaloApp/shell/WelcomeRecents.h"

namespace nimbalo {
namespace {

using Path = std::filesystem::path;

TEST(WelcomeRecents, ListsSevenExistingFilesNewestFirst) {
    for (size_t count : {10u, 8u, 7u, 3u, 0u}) {
        std::vector<Path> files;
        for (size_t i = 0; i < count; ++i) files.push_back("/m/" + std::to_string(i) + ".mov");
        const auto shown = WelcomeRecents::shown(files, [](const Path&) { return true; });
        EXPECT_EQ(shown.size(), std::min<size_t>(count, 7));
        if (!shown.empty()) { EXPECT_EQ(shown.front(), "/m/0.mov"); }
    }
    // Missing files are left out before the seven are counted.
    std::vector<Path> files;
    for (int i = 0; i < 10; ++i) files.push_back("/m/" + std::to_string(i) + ".mov");
    const std::set<Path> gone = {"/m/1.mov", "/m/4.mov"};
    const auto shown = WelcomeRecents::shown(files, [&](const Path& f) { return !gone.contains(f); });
    EXPECT_EQ(shown, (std::vector<Path>{"/m/0.mov", "/m/2.mov", "/m/3.mov", "/m/5.mov", "/m/6.mov", "/m/7.mov",
                                        "/m/8.mov"}));
}

TEST(WelcomeRecents, ShortName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a/Screen Recording 2024-05-01 at 10.42.13.mov", "Screen Recording"},
        {"/a/Demo 2024-05-01 at 9.05.mov", "Demo"},
        {"/a/2024-05-01 at 10.42.13.mov", "2024-05-01 at 10.42.13"},
        {"/a/Launch.kestrune", "Launch"},
        {"/a/Take 2024-05-01 at 10.42 and 2024-05-02 at 11.07.mov", "Take and"},
        {"/a/Plain name.png", "Plain name"},
    };
    for (const auto& [file, name] : cases) EXPECT_EQ(WelcomeRecents::shortName(file), name) << file;
}

TEST(WelcomeRecents, DetailIsAgeAndFolderWithALeadingHomeShortened) {
    const double now = 1'000'000;
    EXPECT_EQ(WelcomeRecents::detail("/home/al/Movies/a.mov", "/home/al", now, now - 2 * 3600), "2 hours ago · ~/Movies");
    EXPECT_EQ(WelcomeRecents::detail("/home/al/Movies/a.mov", "/home/al", now, now - 30 * 3600), "Yesterday · ~/Movies");
    EXPECT_EQ(WelcomeRecents::detail("/home/al/Movies/a.mov", "/home/al", now, std::nullopt), "~/Movies");
    // Only a leading home folder followed by "/" is shortened.
    EXPECT_EQ(WelcomeRecents::folderText("/home/alice/Movies/a.mov", "/home/al"), "/home/alice/Movies");
    EXPECT_EQ(WelcomeRecents::folderText("/data/home/al/x.mov", "/home/al"), "/data/home/al");
    EXPECT_EQ(WelcomeRecents::folderText("/home/al/x.mov", "/home/al/"), "~");
}

// Each character one unit wide: the age stays, whole folders give way after
// the first, and only a last folder too long by itself is cut.
TEST(WelcomeRecents, ALongDetailLosesWholeFoldersNeverHalfAWord) {
    const auto width = [](const std::string& t) { return double(QString::fromStdString(t).size()); };
    const std::string detail = "5 days ago \u00B7 ~/Documents/Trevanta Projects/Spring launch";
    const std::pair<double, std::string> cases[] = {
        {200, detail},
        {50, "5 days ago \u00B7 ~/\u2026/Trevanta Projects/Spring launch"},
        {32, "5 days ago \u00B7 ~/\u2026/Spring launch"},
        {25, "5 days ago \u00B7 ~/\u2026/Spr\u2026unch"},
        {13, "5 days ago \u00B7 "},
        {5, ""},
    };
    for (const auto& [room, fitted] : cases) {
        const std::string got = WelcomeRecents::fittedDetail(detail, room, width);
        EXPECT_EQ(got, fitted) << room;
        EXPECT_LE(width(got), room) << room;
    }
    // A folder outside home keeps its root; without an age the folder stands alone.
    EXPECT_EQ(WelcomeRecents::fittedDetail("/Volumes/Media/Takes", 10, width), "/\u2026/Takes");
}

TEST(WelcomeRecents, RelativeAge) {
    const std::pair<double, const char*> cases[] = {
        {0, "now"},          {30, "30 seconds ago"},      {60, "1 minute ago"},     {7200, "2 hours ago"},
        {86400, "yesterday"}, {3 * 86400, "3 days ago"},  {8 * 86400, "last week"}, {20 * 86400, "2 weeks ago"},
        {400 * 86400, "last year"}, {-7200, "in 2 hours"}, {-86400, "tomorrow"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(WelcomeRecents::relativeAge(seconds), text) << seconds;
}

TEST(WelcomeRecents, PlaceholderSymbol) {
    EXPECT_EQ(WelcomeRecents::placeholderSymbol("/a/P.kestrune"), "cube.transparent");
    EXPECT_EQ(WelcomeRecents::placeholderSymbol("/a/P.NIMBALO"), "cube.transparent");
    EXPECT_EQ(WelcomeRecents::placeholderSymbol("/a/m.mov"), "film");
}

}  // namespace
}  // namespace nimbalo
