// The Studio Light section's rules and the two stand-in pictures of the
// Scene page's tiles.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/inspector/scene/StageArt.h"
#include "NimbaloApp/inspector/scene/StudioArt.h"
#include "NimbaloApp/inspector/scene/StudioLightRules.h"

namespace nimbalo {
namespace {

using ostrel::Studio;
namespace fs = std::filesystem;

struct StudioLightRig : test::ModelRig {
    StudioLightSectionRules rules{f()};
};

TEST(StudioLight, ALightingPictureMarksNoTileAndAnyTileDropsIt) {
    StudioLightRig r;
    EXPECT_EQ(r.rules.selected(), Studio::soft);
    r.m().setEnvironmentImage(fs::path("/pictures/pano.hdr"));
    EXPECT_EQ(r.rules.selected(), std::nullopt);
    r.rules.choose(Studio::soft);  // the light the style already names
    EXPECT_EQ(r.m().environmentImage(), std::nullopt);
    EXPECT_EQ(r.rules.selected(), Studio::soft);
    r.rules.choose(Studio::halo);
    EXPECT_EQ(r.m().style().studio, Studio::halo);
}

TEST(StudioLight, HoveringPreviewsUnderTheTilesHelp) {
    StudioLightRig r;
    r.rules.hover(Studio::rim);
    EXPECT_EQ(r.f().hover.livePreviewName(), std::optional<std::string>("Rim (dark)"));
    r.clock.turn();
    EXPECT_EQ(r.preview->style.studio, Studio::rim);
    EXPECT_EQ(r.m().style().studio, Studio::soft);
    r.rules.hover(std::nullopt);
    EXPECT_EQ(r.f().hover.livePreviewName(), std::nullopt);
}

TEST(StudioLight, DropsTakePicturesAndHdrInAnyCase) {
    const struct {
        const char* file;
        bool taken;
    } cases[] = {{"/p/PANO.HDR", true}, {"/p/a.png", true}, {"/p/b.JPG", true}, {"/p/c.mov", false},
                 {"/p/noext", false}};
    for (const auto& c : cases) {
        StudioLightRig r;
        EXPECT_EQ(r.rules.drop(c.file), c.taken) << c.file;
        EXPECT_EQ(r.m().environmentImage(), c.taken ? std::optional<fs::path>(c.file) : std::nullopt) << c.file;
    }
}

TEST(StudioLight, UseAsBackgroundKeepsThePictureLighting) {
    StudioLightRig r;
    r.m().setEnvironmentImage(fs::path("/p/room.jpg"));
    r.rules.useAsBackground();
    EXPECT_EQ(r.m().backgroundImage(), fs::path("/p/room.jpg"));
    EXPECT_EQ(r.m().backgroundMode(), ostrel::BackgroundMode::image);
    EXPECT_EQ(r.m().environmentImage(), fs::path("/p/room.jpg"));
    r.rules.removePicture();
    EXPECT_EQ(r.m().environmentImage(), std::nullopt);
    EXPECT_EQ(r.rules.selected(), Studio::soft);
}

QImage paintedArt(const std::function<void(QPainter&, const QRectF&)>& paint, int w = 100, int h = 60) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint(p, QRectF(0, 0, w, h));
    return image;
}

TEST(StudioArt, BackdropGreyAndTheFloorLine) {
    for (const auto& [studio, grey] : {std::pair{Studio::bright, 0.32}, std::pair{Studio::soft, 0.06},
                                       std::pair{Studio::halo, 0.06}}) {
        const QImage art = paintedArt([s = studio](QPainter& p, const QRectF& r) { StudioArt::paint(p, r, s); });
        const QColor corner = art.pixelColor(1, 58);  // below the floor line, away from every shape
        EXPECT_NEAR(corner.redF(), grey, 0.01) << int(studio);
        EXPECT_EQ(corner.alpha(), 255);
        // The floor line at 0.78 h: lighter than the backdrop beside it.
        EXPECT_GT(std::max(art.pixelColor(1, 46).red(), art.pixelColor(1, 47).red()), art.pixelColor(1, 50).red())
            << int(studio);
    }
}

TEST(StudioArt, SoftShapesAreBlurredAndSharpOnesAreNot) {
    // Across the soft light's top edge at y = 6: a ramp, not a step.
    const QImage soft = paintedArt([](QPainter& p, const QRectF& r) { StudioArt::paint(p, r, Studio::soft); });
    EXPECT_GT(soft.pixelColor(50, 4).red(), soft.pixelColor(50, 0).red());
    EXPECT_LT(soft.pixelColor(50, 6).red(), soft.pixelColor(50, 12).red());
    // The strips are sharp: full white just inside, backdrop just outside.
    const QImage strips = paintedArt([](QPainter& p, const QRectF& r) { StudioArt::paint(p, r, Studio::strips); });
    EXPECT_EQ(strips.pixelColor(22, 20).red(), 255);
    EXPECT_NEAR(strips.pixelColor(16, 20).redF(), 0.06, 0.01);
}

TEST(StageArt, WallOverADeskBandOf22Points) {
    const auto rgb = [](float r, float g, float b) { return QColor::fromRgbF(r, g, b).rgb(); };
    const QImage art = paintedArt([](QPainter& p, const QRectF& r) { StageArt::paint(p, r, ostrel::Stage::walnut); });
    EXPECT_EQ(art.pixel(50, 10), rgb(0.24f, 0.20f, 0.17f));
    EXPECT_EQ(art.pixel(50, 37), rgb(0.24f, 0.20f, 0.17f));
    EXPECT_EQ(art.pixel(50, 38), rgb(0.30f, 0.18f, 0.11f));
    EXPECT_EQ(art.pixel(50, 59), rgb(0.30f, 0.18f, 0.11f));
    const QImage oak = paintedArt([](QPainter& p, const QRectF& r) { StageArt::paint(p, r, ostrel::Stage::oak); });
    EXPECT_EQ(oak.pixel(0, 0), rgb(0.84f, 0.84f, 0.84f));
}

}  // namespace
}  // namespace nimbalo
