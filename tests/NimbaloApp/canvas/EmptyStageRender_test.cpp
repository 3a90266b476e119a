#include <gtest/gtest.h>

#include <cstring>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/canvas/EmptyStageRender.h"
#include "support/GuiApp.h"
#include "support/IdleRenderer.h"

namespace nimbalo {
namespace {

using ostrel::BackgroundChoice;
using ostrel::OutputAspect;
using ostrel::Rgb;

TEST(EmptyStageLook, PaletteOfEachBackground) {
    const Rgb a{0.1f, 0.2f, 0.3f}, b{0.9f, 0.8f, 0.7f};
    EXPECT_EQ(EmptyStageLook::palette(BackgroundChoice::Gradient{a, b}), (std::vector<Rgb>{a, b}));
    EXPECT_EQ(EmptyStageLook::palette(BackgroundChoice::Solid{a}), (std::vector<Rgb>{a, a}));
    for (const BackgroundChoice& other :
         {BackgroundChoice(BackgroundChoice::Image{"/p.png"}), BackgroundChoice(BackgroundChoice::Video{"/v.mov"}),
          BackgroundChoice(BackgroundChoice::Auto{}), BackgroundChoice(BackgroundChoice::BlurredVideo{}),
          BackgroundChoice(BackgroundChoice::Transparent{})})
        EXPECT_TRUE(EmptyStageLook::palette(other).empty());
}

TEST(EmptyStageLook, SizeOfEachAspect) {
    const std::pair<OutputAspect, QSize> cases[] = {
        {OutputAspect::landscape, {900, 506}},   {OutputAspect::portrait, {506, 900}},
        {OutputAspect::social, {720, 900}},      {OutputAspect::square, {900, 900}},
        {OutputAspect::appStore886, {415, 900}}, {OutputAspect::appStore1080, {506, 900}},
    };
    for (const auto& [aspect, size] : cases) EXPECT_EQ(EmptyStageLook::pictureSize(aspect), size) << int(aspect);
}

// A renderer that fills every picture with one grey and logs its settings.
class StageGreyRenderer final : public fakes::IdleRenderer {
public:
    void renderFrame(double, uint64_t, uint64_t output) override {
        ostrel::Surface* out = ostrel::Surface::fromHandle(output);
        std::memset(out->base(), 0x80, size_t(out->bytesPerRow()) * out->height());
    }
};

struct StageRig {
    test::ModelRig rig{false};
    std::vector<ostrel::RenderSettings> made;
    std::vector<std::optional<QImage>> landed;
    bool failToMake = false;
    std::unique_ptr<EmptyStageRender> render;

    StageRig() {
        ensureGuiApplication();
        render = std::make_unique<EmptyStageRender>(
            rig.clock, test::inlineWorkers(), [this] { return EmptyStageRender::Key::of(rig.m()); },
            [this](int w, int h) {
                return std::make_unique<ostrel::ThumbnailRenderer>(
                    w, h, [this](const ostrel::RenderSettings& s) -> std::unique_ptr<ostrel::FrameRendererProtocol> {
                        made.push_back(s);
                        if (failToMake) throw ostrel::RenderError::gpu("no device");
                        return std::make_unique<StageGreyRenderer>();
                    });
            },
            [this](std::optional<QImage> picture) { landed.push_back(std::move(picture)); });
    }
};

TEST(EmptyStageRender, RendersTheWindowsLookAfterTheWaitWithoutChangingIt) {
    StageRig s;
    s.rig.m().setBackgroundMode(ostrel::BackgroundMode::solid);
    s.rig.m().setColor1(ModelColor{0.2, 0.4, 0.6, 1});
    ostrel::Style look = s.rig.m().style();
    look.shadowOpacity = 0.7f;
    look.reflection = 0.3f;
    s.rig.m().setStyle(look);

    s.render->start();
    s.rig.clock.advance(0.11);
    EXPECT_EQ(s.render->renders(), 0);
    s.rig.clock.advance(0.02);
    EXPECT_EQ(s.render->renders(), 1);
    ASSERT_EQ(s.landed.size(), 1u);
    ASSERT_TRUE(s.landed[0].has_value());
    EXPECT_EQ(s.landed[0]->size(), QSize(900, 506));
    ASSERT_FALSE(s.made.empty());
    const ostrel::RenderSettings& used = s.made.back();
    EXPECT_EQ(used.style.shadowOpacity, 0);
    EXPECT_EQ(used.style.reflection, 0);
    EXPECT_EQ(used.style.deviceX, EmptyStageLook::kDeviceX);
    EXPECT_EQ(used.bgTop, (Rgb{0.2f, 0.4f, 0.6f}));
    EXPECT_EQ(used.bgBottom, (Rgb{0.2f, 0.4f, 0.6f}));
    EXPECT_EQ(s.rig.m().style().shadowOpacity, 0.7f);  // the window's own look stays
}

TEST(EmptyStageRender, ABurstRendersOnceWithTheLastValues) {
    StageRig s;
    s.render->start();
    s.rig.clock.advance(0.2);
    ASSERT_EQ(s.render->renders(), 1);
    for (OutputAspect a : {OutputAspect::square, OutputAspect::social, OutputAspect::portrait}) {
        s.rig.m().setAspect(a);
        s.render->changed();
        s.rig.clock.advance(0.05);
    }
    EXPECT_EQ(s.render->renders(), 1);
    s.rig.clock.advance(0.2);
    EXPECT_EQ(s.render->renders(), 2);
    ASSERT_EQ(s.landed.size(), 2u);
    EXPECT_EQ(s.landed[1]->size(), QSize(506, 900));
}

TEST(EmptyStageRender, ChangesOutsideTheKeyRenderNothing) {
    StageRig s;
    s.render->start();
    s.rig.clock.advance(0.2);
    ASSERT_EQ(s.render->renders(), 1);
    s.rig.m().setMotion(ostrel::MotionPreset::static_);
    s.render->changed();
    ostrel::Title t;
    t.text = "Hello";
    s.rig.m().setTitles({t});
    s.render->changed();
    s.rig.clock.advance(1);
    EXPECT_EQ(s.render->renders(), 1);
}

TEST(EmptyStageRender, StoppingOrGoingDuringTheWaitRendersNothing) {
    {
        StageRig s;
        s.render->start();
        s.rig.clock.advance(0.05);
        s.render->stop();
        s.rig.clock.advance(1);
        EXPECT_EQ(s.render->renders(), 0);
        EXPECT_TRUE(s.landed.empty());
        // Hidden, it follows no change either.
        s.rig.m().setAspect(OutputAspect::square);
        s.render->changed();
        s.rig.clock.advance(1);
        EXPECT_EQ(s.render->renders(), 0);
    }
    {
        StageRig s;
        s.render->start();
        s.rig.clock.advance(0.05);
        s.render.reset();
        s.rig.clock.advance(1);
        EXPECT_TRUE(s.landed.empty());
    }
}

TEST(EmptyStageRender, ARendererThatCannotBeMadeFallsBackOrLandsNone) {
    StageRig s;
    s.failToMake = true;
    s.render->start();
    s.rig.clock.advance(0.2);
    ASSERT_EQ(s.landed.size(), 1u);
    EXPECT_FALSE(s.landed[0].has_value());
}

}  // namespace
}  // namespace nimbalo
