// The device, stage, scene, desk and pointer keys of a style request: what
// each accepts, what it stores once run, and what it refuses before any
// change is queued.
#include <gtest/gtest.h>

#include "StyleRun.h"
#include "NimbaloApp/editing/agent/StyleDevice.h"
#include "OstrelKit/media/DeviceRecognition.h"
#include "OstrelKit/records/NamedEnumCodable.h"

namespace nimbalo {
namespace style_device_test {

using nlohmann::json;
using ostrel::DeviceSize;

ostrel::SceneLibrary::Shot installedShot(std::string id, bool portrait, std::vector<std::string> screens = {}) {
    ostrel::SceneLibrary::Shot s;
    s.id = std::move(id);
    s.portrait = portrait;
    s.installed = true;
    s.screens = std::move(screens);
    return s;
}

StyleDevice::Current deviceCurrentOf(AppModel& m) {
    StyleDevice::Current c;
    c.style = m.style();
    c.scene = m.scene();
    c.hasPointer = m.touches().pointer.has_value();
    c.installedScenes = [] { return std::vector{installedShot("cafe", false, {"laptop", "phone"}), installedShot("tower", true)}; };
    return c;
}

// Reads `args` against the rig's window and runs what was queued.
std::string readAndRun(test::ModelRig& rig, const json& args) {
    return test::readAndRun(rig, [&](StyleChanges& out) { StyleDevice::read(args, deviceCurrentOf(rig.m()), out); });
}

TEST(StyleDevice, KeysStoreTheirValuesWithinTheirRanges) {
    struct Case {
        json args;
        std::string steps;
        std::function<bool(const ostrel::Style&)> stored;
    } cases[] = {
        {{{"duo_fold_deg", 200}}, "Duo Fold",
         [](const auto& s) { return s.duoFoldDeg == 180 && s.deviceSize == DeviceSize::duo; }},
        {{{"duo_fold_deg", "-5"}}, "Duo Fold", [](const auto& s) { return s.duoFoldDeg == 0; }},
        {{{"device_scale", 3}}, "Device Size", [](const auto& s) { return s.deviceScale == 1.5f; }},
        {{{"device_scale", 0.3}}, "Device Size", [](const auto& s) { return s.deviceScale == 0.3f; }},
        {{{"foldcast", "tent"}}, "Foldcast",
         [](const auto& s) {
             return s.deviceSize == DeviceSize::duo && s.foldcast == ostrel::Foldcast::tent && s.duoFoldDeg == 68;
         }},
        {{{"device", "screen"}}, "Device",
         [](const auto& s) { return s.screenOnly && s.deviceSize == DeviceSize::pro; }},
        {{{"device", "laptop"}, {"device_color", "black"}}, "Device,Device Colour",
         [](const auto& s) {
             return !s.screenOnly && s.deviceSize == DeviceSize::laptop && s.deviceColor == ostrel::DeviceColor::black;
         }},
        // The later group wins over the device.
        {{{"device", "laptop"}, {"foldcast", "book"}}, "Device,Foldcast",
         [](const auto& s) { return s.deviceSize == DeviceSize::duo && s.duoFoldDeg == 132; }},
        {{{"lid_opens", false}}, "Lid Opening", [](const auto& s) { return !s.lidIntro; }},
        {{{"stage", "Oak"}, {"stage_mood", "golden-hour"}}, "Stage,Desk Lighting",
         [](const auto& s) { return s.stage == ostrel::Stage::oak && s.stageMood == ostrel::StageMood::goldenHour; }},
        {{{"stage_lamp", false}, {"stage_plant", true}}, "Lamp,Plant",
         [](const auto& s) { return s.stagePropMask == (15u & ~2u); }},
        // Wrong types count as absent.
        {{{"device_scale", json::array({1})}, {"lid_opens", 1}, {"device", 3}}, "", [](const auto&) { return true; }},
    };
    for (const Case& c : cases) {
        test::ModelRig rig;
        EXPECT_EQ(readAndRun(rig, c.args), c.steps) << c.args.dump();
        EXPECT_TRUE(c.stored(rig.m().style())) << c.args.dump();
    }
}

TEST(StyleDevice, BadNamesAreRefusedBeforeAnythingIsQueued) {
    const std::string device =
        "BAD_REQUEST device is screen (the recording alone), laptop, studio-display, studio-display-xdr, iphone-pro, "
        "iphone-pro-max, iphone-duo, pixel-10-pro, pixel-10-pro-xl, galaxy-s26-ultra, watch or watch-ultra.";
    const std::string finishes = "BAD_REQUEST This device comes in silver, black, glacier, burgundy, blue, orange.";
    const struct {
        json args;
        std::string refusal;
    } cases[] = {
        {{{"device", "Laptop"}}, device},
        {{{"device_color", "jade"}}, finishes},
        {{{"device_color", "Silver"}}, finishes},
        // Checked against the phone chosen in the same call.
        {{{"device", "iphone-pro"}, {"device_color", "jade"}}, finishes},
        {{{"foldcast", "Tent"}}, "BAD_REQUEST foldcast is closed, book, open, open-portrait, handheld, tabletop or tent."},
        {{{"stage", "marble"}}, "BAD_REQUEST stage is one of none, concrete, walnut, oak, obsidian, loft, midnight."},
        {{{"stage_mood", "dusk"}}, "BAD_REQUEST stage_mood is one of auto, daylight, golden-hour, night."},
        {{{"scene_brightness", 2}}, "BAD_REQUEST scene_brightness and scene_screen go with a scene: give scene too."},
        {{{"scene", "beach"}}, "BAD_REQUEST scene is none or one of: cafe, tower."},
        {{{"scene", "cafe"}, {"scene_screen", "tv"}}, "BAD_REQUEST scene_screen is auto or one of: laptop, phone."},
        {{{"pointer_scale", 2}},
         "NO_POINTER This recording has no pointer path: only a Mac window recorded in Trevanta (1.2 on) has one."},
        // The first refusal in group order wins.
        {{{"device_scale", 1}, {"stage", "x"}, {"device", "Laptop"}}, device},
    };
    for (const auto& c : cases) {
        test::ModelRig rig;
        const ostrel::Style before = rig.m().style();
        EXPECT_EQ(readAndRun(rig, c.args), c.refusal) << c.args.dump();
        EXPECT_EQ(rig.m().style(), before);
    }
}

TEST(StyleDevice, AnAndroidPhoneComesInItsOwnFinishes) {
    const auto& offered = ostrel::DeviceSizes::colors(DeviceSize::galaxy);
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(StyleDevice::finish(std::string(ostrel::names<ostrel::DeviceColor>()[0].name), DeviceSize::pro),
              ostrel::DeviceColor::silver);
    EXPECT_THROW(StyleDevice::finish("jade", DeviceSize::pro), Refusal);
    for (ostrel::DeviceColor c : offered) {
        std::string name;
        for (const auto& e : ostrel::names<ostrel::DeviceColor>())
            if (e.value == c) name = e.name;
        EXPECT_EQ(StyleDevice::finish(name, DeviceSize::galaxy), c) << name;
    }
}

TEST(StyleDevice, ScenesTurnTheShapeOnlyWhenReplacingOneOfTheOtherOrientation) {
    test::ModelRig rig;
    ASSERT_EQ(rig.m().aspect(), ostrel::OutputAspect::landscape);
    // A project's first scene keeps its shape.
    EXPECT_EQ(readAndRun(rig, {{"scene", "Tower"}}), "Rendered Scene");
    EXPECT_EQ(rig.m().aspect(), ostrel::OutputAspect::landscape);
    EXPECT_EQ(rig.m().scene(), (ostrel::SceneChoice{"tower", 0.9f, std::nullopt}));

    rig.m().setScene(ostrel::SceneChoice{"cafe", 0.5f, "phone"});
    EXPECT_EQ(readAndRun(rig, {{"scene", "tower"}}), "Rendered Scene");
    EXPECT_EQ(rig.m().aspect(), ostrel::OutputAspect::portrait);
    // The brightness stays, the screen goes back to automatic.
    EXPECT_EQ(rig.m().scene(), (ostrel::SceneChoice{"tower", 0.5f, std::nullopt}));

    EXPECT_EQ(readAndRun(rig, {{"scene", "cafe"}, {"scene_screen", "laptop"}, {"scene_brightness", 2}}), "Rendered Scene");
    EXPECT_EQ(rig.m().aspect(), ostrel::OutputAspect::landscape);
    EXPECT_EQ(rig.m().scene(), (ostrel::SceneChoice{"cafe", 1.3f, "laptop"}));

    // Brightness alone keeps the scene and its screen.
    EXPECT_EQ(readAndRun(rig, {{"scene_brightness", 0.1}}), "Rendered Scene");
    EXPECT_EQ(rig.m().scene(), (ostrel::SceneChoice{"cafe", 0.4f, "laptop"}));

    // A desk stage removes the scene; a scene given with it wins again.
    EXPECT_EQ(readAndRun(rig, {{"stage", "Oak"}}), "Stage");
    EXPECT_EQ(rig.m().scene(), std::nullopt);
    EXPECT_EQ(readAndRun(rig, {{"stage", "loft"}, {"scene", "cafe"}}), "Stage,Rendered Scene");
    EXPECT_EQ(rig.m().style().stage, ostrel::Stage::none);
    EXPECT_TRUE(rig.m().scene().has_value());

    // "none" removes the scene whatever screen is named.
    EXPECT_EQ(readAndRun(rig, {{"scene", "none"}, {"scene_screen", "nowhere"}}), "Rendered Scene");
    EXPECT_EQ(rig.m().scene(), std::nullopt);
}

TEST(StyleDevice, NoInstalledSceneSaysWhereToGetOne) {
    test::ModelRig rig;
    StyleDevice::Current c = deviceCurrentOf(rig.m());
    c.installedScenes = [] { return std::vector<ostrel::SceneLibrary::Shot>{}; };
    StyleChanges queued;
    try {
        StyleDevice::read(json{{"scene", "cafe"}}, c, queued);
        ADD_FAILURE();
    } catch (const Refusal& r) {
        EXPECT_EQ(r.message(), "No scenes are on this Mac yet: download one under Scene › Rendered Scene.");
    }
}

}  // namespace style_device_test
}  // namespace nimbalo
