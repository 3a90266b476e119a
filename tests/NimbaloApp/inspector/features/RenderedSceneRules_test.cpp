// The rendered-scene section's rules over a scripted scene library: tile
// texts, what using a scene changes, and picking offered scenes (download,
// a second pick while it runs, a failure, a pick made meanwhile).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/features/RenderedSceneRules.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/scenes/SceneFetch.h"

namespace nimbalo {
namespace rendered_scene_rules_test {

using ostrel::OutputAspect;
using ostrel::SceneLibrary::DownloadError;
using ostrel::SceneLibrary::Shot;
using namespace renderedscene;

Shot shotOf(const std::string& id, bool portrait, bool installed, std::vector<std::string> screens = {"phone"}) {
    Shot s;
    s.id = id;
    s.title = "Kitchen";
    s.sceneTitle = "Home";
    s.portrait = portrait;
    s.installed = installed;
    s.seconds = 12.4;
    s.screens = std::move(screens);
    s.poster = "/nowhere/poster.jpg";
    if (!installed) s.download = Shot::Download{"https://scenes.example/home/", {{"a.mp4", 48'200'000, "00"}}};
    return s;
}

TEST(RenderedSceneTexts, TitlesHelpAndScreenNames) {
    Shot s = shotOf("home_kitchen", true, true);
    EXPECT_EQ(tileTitle(s), "Kitchen 9:16");
    EXPECT_EQ(tileHelp(s), "Home: Kitchen, 12 s of camera move");
    s.seconds = 12.5;
    EXPECT_EQ(tileHelp(s), "Home: Kitchen, 13 s of camera move");
    s.portrait = false;
    EXPECT_EQ(tileTitle(s), "Kitchen");
    const Shot offered = shotOf("home_kitchen", false, false);
    EXPECT_EQ(tileHelp(offered), "Home: Kitchen. Click to download (48.2 MB)");
    EXPECT_EQ(capitalised("left MONITOR"), "Left Monitor");
}

TEST(RenderedSceneUse, TheOutputTakesTheSceneShapeAndTheDeskGoes) {
    struct Case {
        const char* what;
        bool portrait;
        OutputAspect before, after;
    };
    const std::vector<Case> cases{
        {"portrait over landscape", true, OutputAspect::landscape, OutputAspect::portrait},
        {"portrait keeps square", true, OutputAspect::square, OutputAspect::square},
        {"portrait keeps social", true, OutputAspect::social, OutputAspect::social},
        {"landscape over square", false, OutputAspect::square, OutputAspect::landscape},
        {"landscape over portrait", false, OutputAspect::portrait, OutputAspect::landscape},
    };
    for (const auto& c : cases) {
        test::ModelRig r;
        r.m().setAspect(c.before);
        use(r.m(), shotOf("home_kitchen", c.portrait, true));
        EXPECT_EQ(r.m().aspect(), c.after) << c.what;
    }
    test::ModelRig r;
    auto style = r.m().style();
    style.stage = decltype(style.stage)::walnut;
    r.m().setStyle(style);
    use(r.m(), shotOf("a", false, true));
    EXPECT_EQ(r.m().scene()->brightness, 0.9f);
    EXPECT_EQ(r.m().style().stage, decltype(style.stage)::none);
    auto scene = *r.m().scene();
    scene.brightness = 1.2f;
    scene.mainScreen = "laptop";
    r.m().setScene(scene);
    use(r.m(), shotOf("b", false, true));
    EXPECT_EQ(r.m().scene()->id, "b");
    EXPECT_EQ(r.m().scene()->brightness, 1.2f);
    EXPECT_FALSE(r.m().scene()->mainScreen);
}

struct SceneRig {
    test::ModelRig r;
    std::vector<Shot> installed;
    std::vector<Shot> all;
    int downloads = 0;
    std::function<void(const std::function<void(double)>&)> during;
    std::optional<DownloadError> failure;
    std::vector<std::string> postersRead;
    std::unique_ptr<Section> section;

    SceneRig() {
        Library library;
        library.installed = [this] { return installed; };
        library.all = [this] { return all; };
        library.download = [this](const Shot& shot,
                                  const std::function<void(double)>& progress) -> ostrel::Status<DownloadError> {
            ++downloads;
            if (during) during(progress);
            if (failure) return ostrel::fail(*failure);
            for (auto& s : all)
                if (s.id == shot.id) s.installed = true;
            return ostrel::Status<DownloadError>(base::Ok{});
        };
        library.poster = [this](const Shot& shot) {
            postersRead.push_back(shot.id);
            return posterOf(shot, ostrel::SceneLibrary::Session::shared());
        };
        section = std::make_unique<Section>(r.m(), library);
    }
};

TEST(RenderedSceneSection, HiddenWithNothingListedOrSetThenTheCatalogueShows) {
    SceneRig rig;
    rig.section->load();
    EXPECT_FALSE(rig.section->visible());
    rig.all = {shotOf("home_kitchen", true, false)};
    rig.section->load();
    EXPECT_TRUE(rig.section->visible());
    EXPECT_EQ(rig.section->shots().size(), 1U);
}

TEST(RenderedSceneSection, AnOfferedSceneDownloadsOnceAndIsAppliedWhenInstalled) {
    SceneRig rig;
    rig.all = {shotOf("home_kitchen", true, false)};
    rig.section->load();
    std::vector<double> seen;
    rig.during = [&](const std::function<void(double)>& progress) {
        progress(0.5);
        seen.push_back(rig.section->downloading().at("home_kitchen"));
        rig.section->choose("home_kitchen");  // a click while downloading starts nothing
    };
    rig.section->choose("home_kitchen");
    EXPECT_EQ(rig.downloads, 1);
    EXPECT_EQ(seen, std::vector<double>{0.5});
    EXPECT_TRUE(rig.section->downloading().empty());
    ASSERT_TRUE(rig.r.m().scene());
    EXPECT_EQ(rig.r.m().scene()->id, "home_kitchen");
    EXPECT_EQ(rig.r.m().aspect(), OutputAspect::portrait);
}

TEST(RenderedSceneSection, ADownloadFinishedAfterAnotherPickIsNotApplied) {
    SceneRig rig;
    rig.all = {shotOf("home_kitchen", true, false)};
    rig.section->load();
    rig.during = [&](const std::function<void(double)>&) { rig.section->choose(std::nullopt); };
    rig.section->choose("home_kitchen");
    EXPECT_FALSE(rig.r.m().scene());
    EXPECT_TRUE(rig.section->shots().at(0).installed);
}

TEST(RenderedSceneSection, AFailedDownloadShowsItsReasonUntilTheNextPick) {
    SceneRig rig;
    rig.all = {shotOf("home_kitchen", true, false)};
    rig.section->load();
    rig.failure = DownloadError::failed("a file's digest did not match");
    rig.section->choose("home_kitchen");
    ASSERT_TRUE(rig.section->problem());
    EXPECT_EQ(rig.section->problem()->rfind("The scene didn't download: ", 0), 0U) << *rig.section->problem();
    EXPECT_FALSE(rig.r.m().scene());
    EXPECT_TRUE(rig.section->downloading().empty());
    rig.section->choose(std::nullopt);
    EXPECT_FALSE(rig.section->problem());
}

TEST(RenderedSceneSection, PostersOfInstalledAndOfferedScenesAreReadOnce) {
    QTemporaryDir dir;
    const auto pictureAt = [&](const char* name, QColor colour) {
        QImage picture(32, 18, QImage::Format_RGB32);
        picture.fill(colour);
        const QString file = dir.filePath(name);
        picture.save(file);
        return file;
    };
    SceneRig rig;
    Shot kitchen = shotOf("home_kitchen", false, true);
    kitchen.poster = pictureAt("kitchen.png", Qt::red).toStdString();
    Shot desk = shotOf("office_desk", false, false);  // offered by a catalogue on this computer
    desk.poster = QUrl::fromLocalFile(pictureAt("desk.png", Qt::blue)).toString().toStdString();
    Shot gone = shotOf("home_hall", false, false);
    gone.poster = QUrl::fromLocalFile(dir.filePath("missing.png")).toString().toStdString();
    rig.installed = {kitchen};
    rig.all = {kitchen, desk, gone};
    rig.section->load();
    ASSERT_EQ(rig.section->posters().count("home_kitchen"), 1U);
    EXPECT_EQ(rig.section->posters().at("home_kitchen").pixelColor(1, 1), QColor(Qt::red));
    ASSERT_EQ(rig.section->offeredPosters().count("office_desk"), 1U);
    EXPECT_EQ(rig.section->offeredPosters().at("office_desk").pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_FALSE(rig.section->offeredPosters().count("home_hall"));
    EXPECT_FALSE(rig.section->posters().count("office_desk"));  // only installed shots are shown full
    rig.section->load();  // another appearance reads none again
    EXPECT_EQ(rig.postersRead, (std::vector<std::string>{"home_kitchen", "office_desk", "home_hall"}));
}

// The scene library itself, its catalogue served from this computer (the
// library fetches only HTTPS and file: addresses) into an install folder of
// the test's own, both named by the environment while the test runs.
class LocalCatalogue {
public:
    LocalCatalogue() {
        ::setenv("KESTRUNE_SCENES_FOLDER", (root() / "Installed").c_str(), 1);
        ::setenv("KESTRUNE_SCENES_URL", ("file://" + (root() / "remote" / "index.json").string()).c_str(), 1);
    }
    ~LocalCatalogue() {
        ::unsetenv("KESTRUNE_SCENES_FOLDER");
        ::unsetenv("KESTRUNE_SCENES_URL");
    }
    std::filesystem::path root() const { return dir_.path().toStdString(); }
    void put(const std::string& name, const std::string& bytes) const {
        const auto file = root() / "remote" / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Offers one portrait shot "home/kitchen" whose files are listed with
    // their digests.
    void offerKitchen(const std::string& plate) const {
        using ostrel::json::Value;
        // 12.5 s of camera move at 30 frames a second, a screen's corners each frame.
        const int frames = 375;
        Value corners = Value::array();
        for (int i = 0; i < frames; ++i)
            corners.push_back(Value::array({Value::array({0.1, 0.1}), Value::array({0.3, 0.1}),
                                            Value::array({0.3, 0.5}), Value::array({0.1, 0.5})}));
        const std::string shot =
            Value{{"version", 1}, {"shot", "kitchen"}, {"width", 1080}, {"height", 1920}, {"fps", 30},
                  {"frames", frames}, {"plate", "plate.mp4"}, {"matte", {{"file", "matte.mp4"}}},
                  {"screens", Value::array({Value{{"id", "phone"}, {"aspect", 0.46}, {"corners", corners}}})}}
                .dump();
        Value files = Value::array();
        for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
                 {"matte.mp4", "matte bytes"}, {"plate.mp4", plate}, {"shot.json", shot}}) {
            put("home/kitchen/" + name, bytes);
            ostrel::SceneFetch::Sha256 digest;
            digest.add(bytes.data(), bytes.size());
            files.push_back(Value{{"name", name}, {"bytes", bytes.size()}, {"sha256", digest.hex()}});
        }
        const Value entry{{"id", "home/kitchen"}, {"portrait", true}, {"seconds", 12.5},
                          {"screens", {"phone"}}, {"files", files}};
        put("index.json", Value{{"version", 1}, {"shots", Value::array({entry})}}.dump());
    }

private:
    QTemporaryDir dir_;
};

TEST(RenderedSceneCatalogue, AnOfferedSceneIsCheckedOnArrivalAndAppliedOnceInstalled) {
    LocalCatalogue catalogue;
    catalogue.offerKitchen("plate bytes");
    test::ModelRig r;
    r.m().setAspect(OutputAspect::landscape);
    Section section(r.m(), Library::standard());
    section.load();
    ASSERT_EQ(section.shots().size(), 1U);
    const Shot offered = section.shots()[0];
    EXPECT_FALSE(offered.installed);
    EXPECT_EQ(tileTitle(offered), "Kitchen 9:16");
    EXPECT_EQ(tileHelp(offered).rfind("Home: Kitchen. Click to download (", 0), 0U) << tileHelp(offered);

    // One byte changed on the way: the digest refuses it and nothing is used.
    catalogue.put("home/kitchen/plate.mp4", "plate bytez");
    section.choose("home/kitchen");
    ASSERT_TRUE(section.problem());
    EXPECT_EQ(*section.problem(), "The scene didn't download: plate.mp4 arrived damaged; try again");
    EXPECT_FALSE(r.m().scene());
    EXPECT_TRUE(section.downloading().empty());
    EXPECT_FALSE(ostrel::SceneLibrary::isInstalled("home/kitchen"));

    // Whole again: installed, listed as such, and applied in its shape.
    catalogue.put("home/kitchen/plate.mp4", "plate bytes");
    section.choose("home/kitchen");
    EXPECT_FALSE(section.problem());
    ASSERT_TRUE(r.m().scene());
    EXPECT_EQ(r.m().scene()->id, "home/kitchen");
    EXPECT_EQ(r.m().aspect(), OutputAspect::portrait);
    ASSERT_EQ(section.shots().size(), 1U);
    EXPECT_TRUE(section.shots()[0].installed);
    EXPECT_EQ(tileHelp(section.shots()[0]), "Home: Kitchen, 13 s of camera move");
}

}  // namespace rendered_scene_rules_test
}  // namespace nimbalo
