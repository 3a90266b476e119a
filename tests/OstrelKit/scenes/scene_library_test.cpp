#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>

#include "../project/TempFolder.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/scenes/SceneChoiceRules.h"
#include "OstrelKit/scenes/SceneFetch.h"
#include "OstrelKit/scenes/SceneLibrary.h"

using namespace ostrel;
using namespace ostrel::SceneLibrary;
namespace fs = std::filesystem;
using json::Value;

namespace {

std::string sha(const std::string& bytes) {
    SceneFetch::Sha256 digest;
    digest.add(bytes.data(), bytes.size());
    return digest.hex();
}

std::string shotJson(int frames = 2, int width = 1920, int height = 1080) {
    Value corners = Value::array();
    for (int i = 0; i < frames; ++i)
        corners.push_back(Value::array({Value::array({0.1, 0.1}), Value::array({0.3, 0.1}), Value::array({0.3, 0.5}),
                                        Value::array({0.1, 0.5})}));
    return Value{{"version", 1},
                 {"shot", "x"},
                 {"width", width},
                 {"height", height},
                 {"fps", 30},
                 {"frames", frames},
                 {"plate", "plate.mp4"},
                 {"matte", {{"file", "matte.mp4"}}},
                 {"screens", Value::array({Value{{"id", "phone"}, {"aspect", 0.46}, {"corners", corners}}})}}
        .dump();
}

// A remote folder with a catalogue, served through file: addresses, and an
// install folder, both named by the environment for the test's length.
class SceneLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("KESTRUNE_SCENES_FOLDER", (dir / "Installed").c_str(), 1);
        ::setenv("KESTRUNE_SCENES_URL", ("file://" + (dir / "remote" / "index.json").string()).c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("KESTRUNE_SCENES_FOLDER");
        ::unsetenv("KESTRUNE_SCENES_URL");
    }

    // Puts a shot's files on the "server" and returns its catalogue entry.
    Value offer(const std::string& id, const std::string& plate = "plate bytes", int frames = 2) {
        const std::map<std::string, std::string> files = {
            {"shot.json", shotJson(frames)}, {"plate.mp4", plate}, {"matte.mp4", "matte bytes"}};
        Value list = Value::array();
        for (const auto& [name, bytes] : files) {
            dir.file("remote/" + id + "/" + name, bytes);
            list.push_back(Value{{"name", name}, {"bytes", bytes.size()}, {"sha256", sha(bytes)}});
        }
        return Value{{"id", id}, {"portrait", false}, {"seconds", frames / 30.0}, {"screens", {"phone"}}, {"files", list}};
    }
    void publish(const Value& shots, int version = 1) {
        dir.file("remote/index.json", Value{{"version", version}, {"shots", shots}}.dump());
    }
    void installLocally(const std::string& id, int width = 1920, int height = 1080) {
        dir.file("Installed/" + id + "/shot.json", shotJson(2, width, height));
    }
    std::optional<Shot> find(const std::vector<Shot>& shots, const std::string& id) {
        for (const auto& s : shots)
            if (s.id == id) return s;
        return std::nullopt;
    }
    // What a download left on its way: an incoming folder, or a folder it
    // was filling beside a shot.
    std::vector<std::string> incoming() {
        std::vector<std::string> out;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(dir / "Installed", ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.starts_with(".incoming-") || name.starts_with(SafeFs::tempPrefix)) out.push_back(name);
        }
        return out;
    }

    TempFolder dir;
};

}  // namespace

TEST(SceneNames, NamesIdsAndTitles) {
    EXPECT_TRUE(isName(std::string(64, 'a')));
    EXPECT_FALSE(isName(std::string(65, 'a')));
    EXPECT_FALSE(isName(""));
    for (const char* bad : {"Loft", "lo-ft", "lo.ft", "a b", "caf\xC3\xA9"}) EXPECT_FALSE(isName(bad)) << bad;
    EXPECT_TRUE(isFileName("Plate_2.MP4"));
    for (const char* bad : {".hidden", "a/b", "x-y.mov", "", ".."}) EXPECT_FALSE(isFileName(bad)) << bad;

    EXPECT_EQ(parts("loft/v_top_view"), (Parts{"loft", "v_top_view"}));
    for (const char* bad : {"loft", "loft/wide/x", "loft//wide", "/wide", "Loft/wide", "lo-ft/wide"})
        EXPECT_EQ(parts(bad), std::nullopt) << bad;

    EXPECT_EQ(title("v_top_view"), "Top View");
    EXPECT_EQ(title("desk2"), "Desk2");
    EXPECT_EQ(title("a__b"), "A B");
    EXPECT_EQ(title("v_"), "");
}

TEST_F(SceneLibraryTest, FoldersOfShotIds) {
    EXPECT_EQ(folderFor("Loft/wide"), dir / "Installed" / "unknown");
    EXPECT_EQ(folderFor("loft/wide"), dir / "Installed" / "loft" / "wide");
    EXPECT_FALSE(isInstalled("loft/wide"));
    installLocally("loft/wide");
    EXPECT_TRUE(isInstalled("loft/wide"));

    const SceneChoice choice{"loft/v_top_view", 0.7f, std::nullopt};
    EXPECT_EQ(title(choice), "Loft \u00B7 Top View");
    EXPECT_EQ(title(SceneChoice{"Loft", 0.9f, std::nullopt}), "Loft");
    EXPECT_EQ(options(choice), (SceneOptions{dir / "Installed" / "loft" / "v_top_view", 0.7f, std::nullopt}));
    EXPECT_EQ(options(SceneChoice{"bad", 0.9f, "phone"}).pack, dir / "Installed" / "unknown");
}

TEST_F(SceneLibraryTest, InstalledShotsInListOrder) {
    installLocally("loft/wide");
    installLocally("loft/tall", 1080, 1920);
    installLocally("loft/square", 1000, 1000);
    installLocally("desk/v_close");
    dir.file("Installed/desk/broken/shot.json", "{}");
    dir.file("Installed/Bad/wide/shot.json", shotJson());
    const auto shots = SceneLibrary::installed();
    std::vector<std::string> ids;
    for (const auto& s : shots) ids.push_back(s.id);
    // Scene by name; landscape (a square plate too) before portrait; then id.
    EXPECT_EQ(ids, (std::vector<std::string>{"desk/v_close", "loft/square", "loft/wide", "loft/tall"}));
    EXPECT_EQ(shots[0].title, "Close");
    EXPECT_EQ(shots[0].sceneTitle, "Desk");
    EXPECT_TRUE(shots[0].installed);
    EXPECT_DOUBLE_EQ(shots[0].seconds, 2 / 30.0);
    EXPECT_EQ(shots[0].screens, (std::vector<std::string>{"phone"}));
    EXPECT_EQ(shots[0].poster, (dir / "Installed" / "desk" / "v_close" / "poster.jpg").string());
}

TEST_F(SceneLibraryTest, CatalogueOffersOnlyWellFormedShots) {
    installLocally("loft/wide");
    Value noShotJson = offer("loft/b");
    noShotJson["files"].erase(2);  // "shot.json" sorts last
    Value hiddenFile = offer("loft/c");
    hiddenFile["files"][0]["name"] = ".hidden";
    Value noFiles = offer("loft/d");
    noFiles["files"] = Value::array();
    publish(Value::array({offer("desk/close"), offer("loft/wide"), noShotJson, hiddenFile, noFiles, offer("Bad/x")}));

    const auto shots = all();
    ASSERT_EQ(shots.size(), 2u);
    const auto close = find(shots, "desk/close");
    ASSERT_TRUE(close && close->download);
    EXPECT_FALSE(close->installed);
    EXPECT_EQ(close->folder, dir / "Installed" / "desk" / "close");
    const std::string base = "file://" + (dir / "remote").string() + "/desk/close/";
    EXPECT_EQ(close->download->base, base);
    EXPECT_EQ(close->poster, base + "poster.jpg");
    EXPECT_EQ(close->download->bytes(), int64_t(shotJson().size() + 22));
    EXPECT_EQ(find(shots, "loft/wide")->download, std::nullopt);

    // Catalogues that cannot be used leave the installed shots alone.
    publish(Value::array({offer("desk/close")}), 2);
    EXPECT_EQ(all().size(), 1u);
    dir.file("remote/index.json", "not json");
    EXPECT_EQ(all().size(), 1u);
    ::setenv("KESTRUNE_SCENES_URL", "http://127.0.0.1:9/index.json", 1);  // plain HTTP is never fetched
    EXPECT_EQ(all().size(), 1u);
}

TEST_F(SceneLibraryTest, DownloadInstallsACheckedPack) {
    Value entry = offer("desk/close");
    // Digests match in either case.
    std::string upper = entry["files"][0]["sha256"];
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    entry["files"][0]["sha256"] = upper;
    publish(Value::array({entry}));
    const auto shot = find(all(), "desk/close");
    ASSERT_TRUE(shot);
    std::vector<double> progress;
    auto done = download(*shot, Session::shared(), [&](double f) { progress.push_back(f); });
    ASSERT_TRUE(done.ok()) << done.error().description();
    EXPECT_TRUE(isInstalled("desk/close"));
    EXPECT_EQ(TempFolder::contents(dir / "Installed" / "desk" / "close" / "plate.mp4"), "plate bytes");
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 1);
    EXPECT_TRUE(incoming().empty());
    EXPECT_TRUE(find(SceneLibrary::installed(), "desk/close").has_value());
}

TEST_F(SceneLibraryTest, DamagedOrOversizedFilesInstallNothing) {
    installLocally("desk/close");
    const std::string before = TempFolder::contents(dir / "Installed" / "desk" / "close" / "shot.json");
    Value entry = offer("desk/close");
    Shot shot;
    shot.id = "desk/close";
    shot.download = Shot::Download{"file://" + (dir / "remote" / "desk" / "close").string() + "/", {}};
    for (const Value& f : entry["files"])
        shot.download->files.push_back(Shot::File{f["name"], f["bytes"], f["sha256"]});

    // One byte changed on the way.
    dir.file("remote/desk/close/plate.mp4", "plate bytez");
    auto damaged = download(shot);
    ASSERT_FALSE(damaged.ok());
    EXPECT_EQ(damaged.error().description(), "The scene didn't download: plate.mp4 arrived damaged; try again");
    EXPECT_TRUE(incoming().empty());
    EXPECT_EQ(TempFolder::contents(dir / "Installed" / "desk" / "close" / "shot.json"), before);

    // More bytes than listed: stopped.
    dir.file("remote/desk/close/plate.mp4", "plate bytes and then a great deal more");
    auto large = download(shot);
    ASSERT_FALSE(large.ok());
    EXPECT_EQ(large.error().description(),
              "The scene didn't download: plate.mp4 is larger than the scene's list says; try again");
    EXPECT_TRUE(incoming().empty());

    // A name listed twice cannot replace the first file.
    dir.file("remote/desk/close/plate.mp4", "plate bytes");
    Shot twice = shot;
    twice.download->files.push_back(twice.download->files[0]);
    auto repeated = download(twice);
    ASSERT_FALSE(repeated.ok());
    EXPECT_EQ(repeated.error().description(), "The scene didn't download: its list names matte.mp4 twice");
    EXPECT_EQ(TempFolder::contents(dir / "Installed" / "desk" / "close" / "shot.json"), before);

    // Only HTTPS leaves the machine.
    Shot plain = shot;
    plain.download->base = "http://127.0.0.1:9/desk/close/";
    EXPECT_FALSE(download(plain).ok());
    EXPECT_TRUE(incoming().empty());
}

TEST_F(SceneLibraryTest, ShotsNotOfferedTouchNothing) {
    Shot shot;
    shot.id = "desk/close";
    EXPECT_EQ(download(shot).error().description(),
              "The scene \u201Cdesk/close\u201D isn't on this Mac, and isn't offered for download.");
    shot.id = "Desk/close";
    shot.download = Shot::Download{"file:///nowhere/", {}};
    EXPECT_EQ(download(shot).error(), DownloadError::notOffered("Desk/close"));
    EXPECT_FALSE(fs::exists(dir / "Installed"));
}

TEST_F(SceneLibraryTest, StaleIncomingFoldersAreSwept) {
    const fs::path old = dir / "Installed" / ".incoming-OLD";
    const fs::path fresh = dir / "Installed" / ".incoming-NEW";
    dir.file("Installed/.incoming-OLD/plate.mp4");
    dir.file("Installed/.incoming-NEW/plate.mp4");
    struct utimbuf times{};
    times.actime = times.modtime = ::time(nullptr) - 3 * 24 * 3600;
    ASSERT_EQ(::utime(old.c_str(), &times), 0);
    EXPECT_EQ(sweepIncoming(std::chrono::hours(6)), 1);
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(fresh));

    // A download cut short by a crash, beside its shot: the next download there takes it.
    const fs::path cut = dir / "Installed" / "desk" / (std::string(SafeFs::tempPrefix) + "OLD");
    dir.file("Installed/desk/" + cut.filename().string() + "/plate.mp4");
    ASSERT_EQ(::utime(cut.c_str(), &times), 0);
    publish(Value::array({offer("desk/close")}));
    const auto shot = find(all(), "desk/close");
    ASSERT_TRUE(shot);
    ASSERT_TRUE(download(*shot).ok());
    EXPECT_FALSE(fs::exists(cut));
}

TEST_F(SceneLibraryTest, ABrokenInstalledShotIsOfferedAndReplacedWhole) {
    dir.file("Installed/desk/close/shot.json", "{}");
    dir.file("Installed/desk/close/old.mp4", "left from before");
    publish(Value::array({offer("desk/close")}));
    const auto shot = find(all(), "desk/close");
    ASSERT_TRUE(shot && shot->download);
    EXPECT_EQ(shot->folder, dir / "Installed" / "desk" / "close");
    ASSERT_TRUE(download(*shot).ok());
    EXPECT_TRUE(find(SceneLibrary::installed(), "desk/close").has_value());
    EXPECT_FALSE(fs::exists(dir / "Installed" / "desk" / "close" / "old.mp4"));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir / "Installed" / "desk")) left.push_back(e.path().filename());
    EXPECT_EQ(left, (std::vector<std::string>{"close"}));
}
