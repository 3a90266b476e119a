// The background, glow, camera, light, lens and background effect keys of
// a style request: what each stores once run, within its range, and what
// each refuses before anything is queued.
#include <gtest/gtest.h>

#include "StyleRun.h"
#include "NimbaloApp/editing/agent/StyleBackground.h"
#include "NimbaloApp/model/Look.h"

namespace nimbalo {
namespace style_background_test {

using nlohmann::json;
using ostrel::Style;

// Reads `args` as both readers do and runs what was queued.
std::string readAndRun(test::ModelRig& rig, const json& args) {
    return test::readAndRun(rig, [&](StyleChanges& out) {
        StyleBackground::read(args, out);
        StyleBackground::readEffects(args, out);
    });
}

// A canvas whose every point is in focus at `focus`.
struct FocusEverywhere final : CanvasPoints {
    std::optional<float> focus;
    std::optional<float> focusAt(float, float) override { return focus; }
    std::optional<Point> screenPoint(double, double) override { return std::nullopt; }
    std::optional<Point> framePoint(double, double, double) override { return std::nullopt; }
};

TEST(StyleBackground, KeysStoreTheirValuesWithinTheirRanges) {
    struct Case {
        json args;
        std::string steps;
        std::function<bool(const Style&)> stored;
    } cases[] = {
        {{{"camera_orbit", 190}}, "Camera", [](const Style& s) { return s.cameraYawDeg == -170; }},
        {{{"camera_orbit", -190}}, "Camera", [](const Style& s) { return s.cameraYawDeg == 170; }},
        {{{"camera_orbit", 180}}, "Camera", [](const Style& s) { return s.cameraYawDeg == -180; }},
        {{{"camera_orbit", 540}}, "Camera", [](const Style& s) { return s.cameraYawDeg == -180; }},
        {{{"camera_focal", 10}}, "Camera", [](const Style& s) { return s.cameraLens == 0.4f; }},
        {{{"camera_focal", "50"}, {"camera_tilt", -100}, {"camera_distance", 0}}, "Camera",
         [](const Style& s) { return s.cameraLens == 1 && s.cameraPitchDeg == -85 && s.cameraDistance == 0.3f; }},
        {{{"light_turn", 370}, {"light_brightness", 9}, {"light_as_background", true}}, "Studio Light",
         [](const Style& s) { return s.envYawDeg == 10 && s.envIntensity == 6 && s.envBackground; }},
        {{{"vignette", 2}, {"vignette_softness", -1}}, "Vignette",
         [](const Style& s) { return s.vignette == 1 && s.vignetteSoftness == 0; }},
        {{{"lens_blur", 0.5}, {"focus", -3}}, "Lens Blur",
         [](const Style& s) { return s.lensBlur == 0.5f && s.focusOffset == -2; }},
        // Without a renderer the point cannot be placed: the focus stays.
        {{{"focus_on", json::array({"0.25", "0.75"})}}, "Lens Blur",
         [](const Style& s) { return s.focusOffset == Style().focusOffset; }},
        {{{"background_dim", 1}, {"background_blur", 0.5}}, "Background",
         [](const Style& s) {
             return s.bgImageDim == 0.9f && s.bgVideoDim == 0.9f && s.bgImageBlur == 0.5f && s.bgVideoBlur == 0.5f;
         }},
        {{{"background_speed", 0.1}, {"gradient_angle", 200}, {"background_blend", "soft-light"}}, "Background",
         [](const Style& s) {
             return s.bgMotionSpeed == 0.25f && s.bgGradientAngleDeg == 180 &&
                    s.bgBlend == ostrel::BackgroundBlend::softLight;
         }},
        {{{"background_motion", "aurora"}, {"grain", 0.4}, {"grain_whole_frame", true}}, "Background",
         [](const Style& s) {
             return s.bgMotion == ostrel::BackgroundMotion::aurora && s.bgGrain == 0.4f && s.grainWholeFrame;
         }},
        // Present with another type: the step is made, nothing changes.
        {{{"parallax", "a lot"}}, "Background", [](const Style& s) { return s == Style(); }},
        // Colours are read only with a background mode.
        {{{"color1", "not a colour"}}, "", [](const Style&) { return true; }},
    };
    for (const Case& c : cases) {
        test::ModelRig rig;
        rig.m().setStyle(Style());
        EXPECT_EQ(readAndRun(rig, c.args), c.steps) << c.args.dump();
        EXPECT_TRUE(c.stored(rig.m().style())) << c.args.dump();
    }
    EXPECT_EQ(StyleBackground::wrappedDegrees(1e300), 0);
}

TEST(StyleBackground, BadValuesAreRefusedBeforeAnythingIsQueued) {
    const std::string focus = "BAD_REQUEST focus_on is [x, y], each 0-1 of the frame (y down)";
    const std::string background = "BAD_REQUEST background is auto, gradient, solid, blur or transparent";
    const struct {
        json args;
        std::string refusal;
    } cases[] = {
        {{{"background", "Gradient"}}, background},
        {{{"background", "image"}}, background},
        {{{"background", "video"}}, background},
        {{{"background", "blur"}, {"color2", "#12345"}}, "BAD_REQUEST A colour is #RRGGBB, not “#12345”."},
        {{{"glow_color", "red"}}, "BAD_REQUEST A colour is #RRGGBB, not “red”."},
        {{{"studio", "Soft"}}, "BAD_REQUEST studio is soft, strips, ring, rim, bright or halo"},
        {{{"focus_on", json::array({0.5})}}, focus},
        {{{"focus_on", json::array({0.5, 1.2})}}, focus},
        {{{"focus_on", nullptr}}, focus},
        {{{"background_motion", "Aurora"}},
         "BAD_REQUEST background_motion is none, aurora, silk, flow, sweep, rays, orbs or horizon"},
        {{{"gradient_style", "conic"}}, "BAD_REQUEST gradient_style is linear, radial or mesh"},
        {{{"background_blend", "softLight"}},
         "BAD_REQUEST background_blend is none, multiply, screen, overlay, soft-light or color"},
        {{{"background_blend_color", "#GGGGGG"}}, "BAD_REQUEST background_blend_color needs #RRGGBB"},
        // The first refusal in group order wins.
        {{{"background_motion", "x"}, {"studio", "x"}, {"background", "x"}}, background},
    };
    for (const auto& c : cases) {
        test::ModelRig rig;
        const Style before = rig.m().style();
        EXPECT_EQ(readAndRun(rig, c.args), c.refusal) << c.args.dump();
        EXPECT_EQ(rig.m().style(), before);
    }
}

TEST(StyleBackground, TheModeAndColoursLandInTheProject) {
    test::ModelRig rig;
    EXPECT_EQ(readAndRun(rig, {{"background", "solid"}, {"color1", "FF0000"}, {"color2", "#0000ff"}}), "Background");
    EXPECT_EQ(rig.m().backgroundMode(), ostrel::BackgroundMode::solid);
    EXPECT_EQ(rig.m().color1(), (ModelColor{1, 0, 0, 1}));
    EXPECT_EQ(rig.m().color2(), (ModelColor{0, 0, 1, 1}));

    // A studio light takes the place of a picture lighting the scene.
    rig.m().setEnvironmentImage(std::filesystem::path("/pictures/room.hdr"));
    EXPECT_EQ(readAndRun(rig, {{"studio", "halo"}}), "Studio Light");
    EXPECT_EQ(rig.m().environmentImage(), std::nullopt);
    EXPECT_EQ(rig.m().style().studio, ostrel::Studio::halo);
}

TEST(StyleBackground, AColourAloneTurnsAGlowThatIsOffOn) {
    test::ModelRig rig;
    Style s = rig.m().style();
    s.glow = 0;
    rig.m().setStyle(s);
    // Turned on without a colour, the glow takes the recording's accent.
    QImage poster(32, 32, QImage::Format_ARGB32);
    poster.fill(QColor(230, 40, 40));
    rig.preview->posterValue = poster;
    const std::optional<ostrel::Rgb> accent = rig.f().styles.recordingAccent();
    ASSERT_TRUE(accent);
    EXPECT_EQ(readAndRun(rig, {{"glow", 0.5}}), "Glow");
    EXPECT_EQ(rig.m().style().glow, 0.5f);
    EXPECT_EQ(rig.m().style().glowColor, *accent);

    rig.m().setStyle(s);
    EXPECT_EQ(readAndRun(rig, {{"glow_color", "#00FF00"}}), "Glow");
    EXPECT_EQ(rig.m().style().glow, 0.6f);
    EXPECT_EQ(rig.m().style().glowColor, (ostrel::Rgb{0, 1, 0}));

    s = rig.m().style();
    s.glow = 0.4f;
    rig.m().setStyle(s);
    EXPECT_EQ(readAndRun(rig, {{"glow_color", "#0000FF"}}), "Glow");
    EXPECT_EQ(rig.m().style().glow, 0.4f);
    EXPECT_EQ(rig.m().style().glowColor, (ostrel::Rgb{0, 0, 1}));

    EXPECT_EQ(readAndRun(rig, {{"glow", 7}}), "Glow");
    EXPECT_EQ(rig.m().style().glow, 1);
    EXPECT_EQ(rig.m().style().glowColor, (ostrel::Rgb{0, 0, 1}));
}

TEST(StyleBackground, APointInFocusWinsOverTheFocusAndTurnsTheBlurOn) {
    test::ModelRig rig;
    FocusEverywhere canvas;
    canvas.focus = 5;
    rig.f().items.ports.canvasPoints = &canvas;
    Style s = rig.m().style();
    s.lensBlur = 0;
    rig.m().setStyle(s);
    EXPECT_EQ(readAndRun(rig, {{"focus", 1}, {"focus_on", json::array({0.5, true})}}), "Lens Blur");
    EXPECT_EQ(rig.m().style().focusOffset, 2);
    EXPECT_EQ(rig.m().style().lensBlur, 0.3f);

    // A blur given with it stays as given; a point the preview cannot place
    // leaves the focus the other keys set.
    canvas.focus = std::nullopt;
    EXPECT_EQ(readAndRun(rig, {{"lens_blur", 0}, {"focus", -1}, {"focus_on", json::array({0, 1})}}), "Lens Blur");
    EXPECT_EQ(rig.m().style().focusOffset, -1);
    EXPECT_EQ(rig.m().style().lensBlur, 0);
    rig.f().items.ports.canvasPoints = nullptr;
}

}  // namespace style_background_test
}  // namespace nimbalo
