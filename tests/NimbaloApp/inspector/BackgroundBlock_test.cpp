// The background block's rules over the model: the kind segments, the media
// and gradient tiles read and written, drops, the hover previews and their
// timing, swatch closeness, and the pattern, motion and blend switches.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <unistd.h>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/documents/Wallpapers.h"
#include "NimbaloApp/inspector/HoverReporter.h"
#include "NimbaloApp/inspector/scene/BackgroundBlock.h"
#include "NimbaloApp/model/Look.h"

namespace nimbalo {
namespace {

namespace fs = std::filesystem;
using Mode = ostrel::BackgroundMode;
using Choice = ostrel::BackgroundChoice;

// A model, its features and a wallpaper shelf of two pictures with an empty
// data folder.
struct BlockRig : test::ModelRig {
    fs::path root = fs::temp_directory_path() /
                    ("background-block-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Wallpapers wallpapers{root / "res", root / "support"};
    BackgroundBlock block{m(), f(), wallpapers};

    BlockRig() {
        fs::remove_all(root);
        fs::create_directories(root / "res" / "Wallpapers");
        for (const char* n : {"Dusk", "Sky"}) {
            QImage img(32, 24, QImage::Format_RGB32);
            img.fill(QColor(20, 60, 200));
            img.save(QString::fromStdString((root / "res" / "Wallpapers" / (std::string(n) + ".jpg")).string()));
        }
    }
    ~BlockRig() { fs::remove_all(root); }
    // The model hands backgrounds to the preview on its next turn.
    std::optional<Choice> lastBackground() {
        clock.turn();
        return preview->backgrounds.empty() ? std::nullopt : std::optional(preview->backgrounds.back());
    }
    std::optional<std::string> shownName() { return f().hover.livePreviewName(); }
};

TEST(BackgroundKinds, EachModeShowsItsKindAndChoosingWritesOnlyAcrossKinds) {
    struct Case {
        Mode from;
        BackgroundKind chosen;
        size_t palette;
        Mode to;
    };
    using K = BackgroundKind;
    const Case cases[] = {
        {Mode::solid, K::gradient, 2, Mode::auto_},     {Mode::solid, K::gradient, 0, Mode::gradient},
        {Mode::solid, K::gradient, 1, Mode::gradient},  {Mode::solid, K::gradient, 3, Mode::gradient},
        {Mode::transparent, K::media, 2, Mode::blur},   {Mode::solid, K::media, 0, Mode::blur},
        {Mode::auto_, K::media, 0, Mode::blur},         {Mode::gradient, K::colour, 0, Mode::solid},
        {Mode::image, K::clear, 0, Mode::transparent},
        // The shown segment changes nothing.
        {Mode::auto_, K::gradient, 0, Mode::auto_},     {Mode::gradient, K::gradient, 2, Mode::gradient},
        {Mode::video, K::media, 0, Mode::video},        {Mode::image, K::media, 0, Mode::image},
        {Mode::solid, K::colour, 0, Mode::solid},       {Mode::transparent, K::clear, 0, Mode::transparent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.from)) + " -> kind " + std::to_string(int(c.chosen)));
        BlockRig r;
        r.preview->paletteValue.assign(c.palette, ostrel::Rgb{0.5f, 0.5f, 0.5f});
        r.m().setBackgroundMode(c.from);
        r.block.setKind(c.chosen);
        EXPECT_EQ(r.m().backgroundMode(), c.to);
        EXPECT_EQ(r.block.kind(), c.chosen);
    }
    BlockRig r;
    r.m().setBackgroundMode(Mode::transparent);  // a clear background shows the block alone
    EXPECT_FALSE(r.block.showsPattern() || r.block.showsBlend() || r.block.showsMotion());
    r.block.setKind(BackgroundKind::colour);
    EXPECT_TRUE(r.block.showsPattern() && r.block.showsMotion());
    EXPECT_FALSE(r.block.showsBlend());
}

TEST(BackgroundMedia, TilesReadAndWriteWithWallpapersCopiedOnlyByAClick) {
    BlockRig r;
    r.m().setBackgroundMode(Mode::blur);
    EXPECT_EQ(r.block.media(), "blur");
    r.block.previewMedia("wp:Dusk");  // hovering uses the shipped copy
    EXPECT_EQ(r.lastBackground(), Choice{Choice::Image{r.root / "res" / "Wallpapers" / "Dusk.jpg"}});
    EXPECT_EQ(r.shownName(), "Dusk");
    EXPECT_FALSE(fs::exists(r.root / "support"));
    r.block.previewMedia(std::nullopt);
    EXPECT_EQ(r.shownName(), std::nullopt);

    r.block.chooseMedia("wp:Dusk");
    EXPECT_EQ(r.m().backgroundMode(), Mode::image);
    ASSERT_TRUE(r.m().backgroundImage());
    EXPECT_EQ(r.m().backgroundImage()->parent_path(), r.root / "support" / "Wallpapers");
    EXPECT_EQ(r.block.media(), "wp:Dusk");
    EXPECT_EQ(r.block.customImage(), std::nullopt);  // a wallpaper is nobody's own picture

    r.block.chooseMedia("wp:Nowhere");  // no such file: nothing changes
    EXPECT_EQ(r.block.media(), "wp:Dusk");

    // With a picture of one's own, the Image tile goes back to it without asking.
    r.m().setBackgroundImage(fs::path("/pictures/mine.png"));
    r.m().setBackgroundMode(Mode::blur);
    r.block.chooseMedia("image");
    EXPECT_EQ(r.m().backgroundMode(), Mode::image);
    EXPECT_EQ(r.block.media(), "image");
    r.block.previewMedia("image");
    EXPECT_EQ(r.lastBackground(), Choice{Choice::Image{"/pictures/mine.png"}});
    EXPECT_EQ(r.shownName(), "mine.png");

    // No video yet: hovering its tile previews nothing.
    const size_t pushes = r.preview->backgrounds.size();
    r.block.previewMedia("video");
    r.clock.turn();
    EXPECT_EQ(r.preview->backgrounds.size(), pushes);
    r.block.previewMedia("blur");
    EXPECT_EQ(r.lastBackground(), Choice{Choice::BlurredVideo{}});
    EXPECT_EQ(r.shownName(), "Blurred Video");
}

TEST(BackgroundMedia, DropsTakePicturesAndMoviesAndRefuseTheRest) {
    struct Case {
        const char* file;
        std::optional<Mode> mode;
    };
    const Case cases[] = {{"a.png", Mode::image}, {"B.JPG", Mode::image}, {"c.heic", Mode::image},
                          {"d.mov", Mode::video}, {"e.mp4", Mode::video}, {"f.txt", std::nullopt},
                          {"noext", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        BlockRig r;
        r.m().setBackgroundMode(Mode::solid);
        const fs::path file = fs::path("/drops") / c.file;
        EXPECT_EQ(r.block.drop(file), bool(c.mode));
        EXPECT_EQ(r.m().backgroundMode(), c.mode.value_or(Mode::solid));
        EXPECT_EQ(r.m().backgroundImage(), c.mode == Mode::image ? std::optional(file) : std::nullopt);
        EXPECT_EQ(r.m().backgroundVideo(), c.mode == Mode::video ? std::optional(file) : std::nullopt);
    }
}

TEST(BackgroundHover, LeavingWaitsOnTheClockAndAGridGoneEndsAtOnce) {
    BlockRig r;
    std::vector<std::optional<std::string>> shown;
    HoverReporter<std::string> hover(r.clock);
    hover.report = [&](const std::optional<std::string>& v) {
        shown.push_back(v);
        r.block.previewGradient(v);
    };
    hover.changed("Sunset", true);
    hover.changed("Sunset", false);
    r.clock.advance(0.1);
    hover.changed("Ocean", true);
    r.clock.advance(1);
    EXPECT_EQ(shown, (std::vector<std::optional<std::string>>{"Sunset", "Ocean"}));  // no none between
    EXPECT_EQ(r.shownName(), "Ocean");

    hover.changed("Ocean", false);
    r.clock.advance(0.11);
    EXPECT_EQ(shown.size(), 2u);
    r.clock.advance(0.02);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.back(), std::nullopt);
    EXPECT_EQ(r.shownName(), std::nullopt);

    hover.changed("video", true);
    EXPECT_EQ(r.lastBackground(), Choice{Choice::Auto{}});
    EXPECT_EQ(r.shownName(), "Colours From the Video");
    hover.end();  // the grid is gone under the pointer
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown.back(), std::nullopt);
    r.clock.advance(1);
    EXPECT_EQ(shown.size(), 5u);
}

TEST(BackgroundColours, SwatchesAndGradientTilesMatchWithinThreeHundredths) {
    BlockRig r;
    r.m().setBackgroundMode(Mode::solid);
    r.m().setColor1({0.955, 0.96, 0.97, 1});
    EXPECT_EQ(r.block.solid(), "Paper");
    r.m().setColor1({0.5, 0.3, 0.1, 1});
    EXPECT_EQ(r.block.solid(), std::nullopt);
    r.block.chooseSolid("Navy");
    EXPECT_EQ(rgb(r.m().color1()), (ostrel::Rgb{0.06f, 0.1f, 0.24f}));
    r.block.previewSolid("Pink");
    EXPECT_EQ(r.lastBackground(), (Choice{Choice::Solid{{1, 0.22f, 0.37f}}}));
    r.block.previewSolid("Nobody");
    EXPECT_EQ(r.shownName(), std::nullopt);

    // A preset upside down selects no tile until swapped.
    r.m().setBackgroundMode(Mode::gradient);
    r.m().setColor1({0.85, 0.22, 0.45, 1});
    r.m().setColor2({1, 0.62, 0.36, 1});
    EXPECT_EQ(r.block.gradient(), "custom");
    r.block.swapColours();
    EXPECT_EQ(r.block.gradient(), "Sunset");
    r.m().setBackgroundMode(Mode::auto_);
    EXPECT_EQ(r.block.gradient(), "video");  // whatever the colours

    r.block.chooseGradient("Mint");
    EXPECT_EQ(r.m().backgroundMode(), Mode::gradient);
    EXPECT_EQ(r.block.gradient(), "Mint");
    r.block.chooseGradient("video");
    EXPECT_EQ(r.m().backgroundMode(), Mode::auto_);
}

TEST(BackgroundSwitches, PatternMotionAndBlendTurnOnToTheirFixedChoices) {
    BlockRig r;
    ostrel::Style s = r.m().style();
    s.pattern = ostrel::BackgroundPattern::waves;
    r.m().setStyle(s);
    r.block.setPatternOn(false);
    EXPECT_FALSE(r.block.patternOn());
    r.block.setPatternOn(true);
    EXPECT_EQ(r.m().style().pattern, ostrel::BackgroundPattern::dots);

    r.block.previewPattern(ostrel::BackgroundPattern::checks);  // only the pattern differs
    ostrel::Style shown = r.m().style();
    shown.pattern = ostrel::BackgroundPattern::checks;
    EXPECT_TRUE(r.preview->style == shown);
    EXPECT_EQ(r.shownName(), "Checks");

    using M = ostrel::BackgroundMotion;
    r.m().setBackgroundMode(Mode::image);
    EXPECT_EQ(r.block.motionTiles(), (std::vector<M>{M::sweep, M::rays, M::orbs, M::horizon}));
    r.block.setMotionOn(true);
    EXPECT_EQ(r.m().style().bgMotion, M::sweep);
    r.m().setBackgroundMode(Mode::solid);
    EXPECT_EQ(r.block.motionTiles().size(), 7u);
    EXPECT_EQ(r.block.motionTiles().front(), M::aurora);
    r.block.setMotionOn(false);
    r.block.setMotionOn(true);
    EXPECT_EQ(r.m().style().bgMotion, M::aurora);

    struct Case {
        float strength, after;
    };
    for (const Case c : {Case{0.02f, 0.45f}, Case{0.3f, 0.3f}}) {
        SCOPED_TRACE(c.strength);
        ostrel::Style b = r.m().style();
        b.bgBlend = ostrel::BackgroundBlend::screen;
        b.bgBlendOpacity = c.strength;
        r.m().setStyle(b);
        r.block.setBlendOn(false);
        EXPECT_FLOAT_EQ(r.m().style().bgBlendOpacity, c.strength);  // off keeps the strength
        r.block.setBlendOn(true);
        EXPECT_EQ(r.m().style().bgBlend, ostrel::BackgroundBlend::multiply);
        EXPECT_FLOAT_EQ(r.m().style().bgBlendOpacity, c.after);
    }
}

TEST(BackgroundTables, MotionTilesOverPicturesAndTitles) {
    std::vector<std::string> titles;
    for (auto kind : SceneTables::choices())
        if (SceneTables::goesOverPictures(kind)) titles.push_back(SceneTables::motion(kind).title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Light Sweep", "Rays", "Orbs", "Horizon"}));
    EXPECT_EQ(SceneTables::motion(ostrel::BackgroundMotion::none).description, std::string());
    EXPECT_EQ(SceneTables::title(ostrel::BackgroundBlend::softLight), "Soft");
    EXPECT_EQ(SceneTables::solids().size(), 14u);
    EXPECT_EQ(SceneTables::gradients().size(), 11u);
    // Any two swatches are far apart, so at most one is ever selected.
    for (const auto& a : SceneTables::solids())
        for (const auto& b : SceneTables::solids())
            if (&a != &b) {
                EXPECT_FALSE(SceneTables::close(a.rgb, b.rgb)) << a.name << " " << b.name;
            }
}

}  // namespace
}  // namespace nimbalo
