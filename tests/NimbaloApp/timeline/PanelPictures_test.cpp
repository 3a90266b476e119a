// The pictures of the cover and device rows, loaded one after another with
// only a complete set of the newest request shown; the cards the tiles show
// and switch; and the rows' context menus as data.
#include <gtest/gtest.h>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/timeline/CoverTrackFrames.h"
#include "NimbaloApp/timeline/TimelinePanelMenus.h"
#include "support/EventPump.h"
#include "support/GuiApp.h"
#include <QCoreApplication>

namespace nimbalo {
namespace panel_pictures_test {

using Want = RowPictures<double>::Want;

// Workers that hold their jobs until the test runs them.
struct HeldWorkers final : ostrel::Workers {
    std::vector<std::function<void()>> jobs;
    void post(std::function<void()> job) override { jobs.push_back(std::move(job)); }
};

QImage swatch(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    return img;
}

TEST(RowPictures, LoadsInOrderSkipsFailuresAndRepeatsNothing) {
    std::vector<double> read;
    std::vector<std::map<double, QImage>> shown;
    RowPictures<double> load(
        test::inlineWorkers(),
        [&](const std::filesystem::path&, double t) -> std::optional<QImage> {
            read.push_back(t);
            if (t == 2.3) return std::nullopt;  // a failed picture is skipped
            return swatch(10, 20);
        },
        [&](std::map<double, QImage> frames) { shown.push_back(std::move(frames)); });
    const std::vector<Want> wants{{1, "c.mov", 1.3}, {2, "c.mov", 2.3}, {3, "c.mov", 3.3}};
    load.request(wants);
    EXPECT_EQ(read, (std::vector<double>{1.3, 2.3, 3.3}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].size(), 2u);
    EXPECT_FALSE(shown[0].contains(2));
    load.request(wants);  // the same request: nothing read again
    EXPECT_EQ(read.size(), 3u);
    load.request({});  // nothing wanted: an empty set at once
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].empty());
}

TEST(RowPictures, ANewerRequestOutdatesAHalfLoadedOne) {
    ensureGuiApplication();
    HeldWorkers workers;
    std::vector<std::map<double, QImage>> shown;
    RowPictures<double> load(workers, [](const std::filesystem::path&, double) { return std::optional(swatch(4, 4)); },
                             [&](std::map<double, QImage> frames) { shown.push_back(std::move(frames)); });
    load.request({{1, "a.mov", 1}, {2, "a.mov", 2}});
    ASSERT_EQ(workers.jobs.size(), 1u);  // one after another: the second waits for the first
    load.request({{5, "b.mov", 5}});
    // The first request's picture comes back after it was outdated: dropped.
    size_t ran = 0;
    ASSERT_TRUE(fakes::pumpUntil([&] {
        while (ran < workers.jobs.size()) workers.jobs[ran++]();
        return !shown.empty();
    }));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].size(), 1u);
    EXPECT_TRUE(shown[0].contains(5));
}

TEST(RowPictures, CoverPicturesAreAskedAtTheirSourceTimePlusAThird) {
    // Without an edit list the recording plays straight; an offset moves the
    // cover recording; a span before its start asks at 0.3 s.
    const std::vector<CoverSpan> spans{{2.004, 4}, {7, 9}};
    const auto wants = coverrow::pictureWants("cover.mov", -2.5, spans, std::nullopt, 20);
    ASSERT_EQ(wants.size(), 2u);
    EXPECT_DOUBLE_EQ(wants[0].key, 2.0);
    EXPECT_DOUBLE_EQ(wants[0].time, 0.3);
    EXPECT_DOUBLE_EQ(wants[1].time, 4.8);
    EXPECT_EQ(wants[1].file, "cover.mov");
}

TEST(RowPictures, ReadsAMovieFrameAndAPictureWithin240) {
    const auto dir = std::filesystem::temp_directory_path() / ("row-pictures-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(dir);
    const auto png = dir / "tall.png";
    ASSERT_TRUE(swatch(300, 600).save(QString::fromStdString(png.string())));
    const auto still = readRowPicture(png, 5);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->size(), QSize(120, 240));
    EXPECT_FALSE(readRowPicture(dir / "missing.mov", 1));
    std::filesystem::remove_all(dir);
}

struct Devices : test::ModelRig {
    ostrel::DeviceTrack a = ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Phone", "a.mov", 5, 0);
    ostrel::DeviceTrack b = ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Pad", "b.mov", 5, 0);
    ostrel::DeviceTrack b2 = ostrel::DeviceTrack::make(ostrel::Uuid::random(), "Pad", "c.png", 3, 6);
    Devices() {
        b2.lane = b.id;
        m().setExtraTracks({a, b, b2});
    }
};

std::vector<std::string> titles(const std::vector<MenuSpec>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.isSeparator() ? "-" : i.title);
    return out;
}

TEST(PanelMenus, DeviceLabelAndClipMenusFollowTheRow) {
    Devices r;
    int renames = 0;
    const auto label = panelmenus::deviceLabel(r.f(), r.a.id, [&] { ++renames; });
    EXPECT_EQ(titles(label), (std::vector<std::string>{"Rename…", "Move Up", "Move Down", "Add Clip…", "-", "Delete Track"}));
    EXPECT_FALSE(label[1].enabled);  // the first row cannot move up
    EXPECT_TRUE(label[3].enabled);
    EXPECT_TRUE(label[0].trigger());
    EXPECT_EQ(renames, 1);
    EXPECT_TRUE(label[2].trigger());
    EXPECT_EQ(r.m().extraTracks()[0].id, r.b.id);
    // One clip of a two-clip row: "Delete Clip".
    const auto clip = panelmenus::deviceClip(r.f(), r.b2.id);
    EXPECT_EQ(clip.back().title, "Delete Clip");
    EXPECT_EQ(panelmenus::deviceClip(r.f(), r.a.id).back().title, "Delete Device Track");
    ASSERT_EQ(clip[1].title, "Hide Device Track");
    EXPECT_TRUE(clip[1].trigger());
    EXPECT_EQ(panelmenus::deviceClip(r.f(), r.b2.id)[1].title, "Show Device Track");
    EXPECT_TRUE(panelmenus::deviceClip(r.f(), ostrel::Uuid::random()).empty());
}

TEST(PanelMenus, FaceCamRowsTakeNoClipsAndCoverAndCardsSwitch) {
    Devices r;
    auto tracks = r.m().extraTracks();
    tracks[0].face = ostrel::FaceCam{};
    r.m().setExtraTracks(tracks);
    const auto label = titles(panelmenus::deviceLabel(r.f(), r.a.id, [] {}));
    EXPECT_EQ(std::count(label.begin(), label.end(), "Add Clip…"), 0);
    auto cover = panelmenus::cover(r.f());
    EXPECT_EQ(cover[0].title, "Hide Cover Recording");
    EXPECT_TRUE(cover[1].enabled);  // "Replace Cover Recording…"
    cover[0].trigger();
    EXPECT_TRUE(r.m().isOff(ostrel::TrackLane::cover));
    EXPECT_EQ(panelmenus::cover(r.f())[0].title, "Show Cover Recording");
    auto cards = r.m().cards();
    cards.outro = true;
    r.m().setCards(cards);
    const auto tile = panelmenus::cardTile(r.f(), ostrel::CardKind::outro, [] {});
    EXPECT_EQ(titles(tile), (std::vector<std::string>{"Edit Outro Card", "Remove Outro Card"}));
    tile[1].trigger();
    EXPECT_FALSE(r.m().cards().outro);
}

}  // namespace panel_pictures_test
}  // namespace nimbalo
