// The seven built-in looks: their order and names, the style each makes
// over any other (never piling up), applying one and knowing it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTestKit.h"
#include "NimbaloApp/model/Look.h"
#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo {
namespace {

using test::ModelRig;
using Mode = ostrel::BackgroundMode;

const Look& named(const std::string& name) {
    for (const Look& look : Look::all())
        if (look.name == name) return look;
    throw std::runtime_error("no look " + name);
}

TEST(BuiltInLooks, SevenInTheirOrderKnownByTheirNames) {
    std::vector<std::string> names;
    for (const Look& look : Look::all()) {
        names.push_back(look.name);
        EXPECT_EQ(look.id(), look.name);
        EXPECT_FALSE(look.userID);
        EXPECT_FALSE(look.backgroundImage);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Studio", "Daylight", "Dramatic", "Floating", "Mirror", "Mockup",
                                               "Stage"}));
    EXPECT_EQ(&Look::all(), &Look::all());  // made once
    EXPECT_FALSE(named("Studio").colors);
    EXPECT_FALSE(named("Floating").colors);
    ASSERT_TRUE(named("Stage").colors);
    EXPECT_EQ(named("Stage").colors->second, (ostrel::Rgb{0.02f, 0.02f, 0.022f}));

    Look saved = named("Mirror");
    saved.userID = ostrel::Uuid::random();
    EXPECT_EQ(saved.id(), saved.userID->string());
}

TEST(BuiltInLooks, StylesSetTheirFieldsAbsolutelyAndCapTheScale) {
    const ostrel::Style& d = ostrel::defaultStyle();
    ostrel::Style odd = d;  // a style another look left behind
    odd.flat = true;
    odd.cornerRadius = 0.1f;
    odd.reflection = 0.3f;
    odd.shadowBelow = true;
    odd.deviceScale = 0.9f;
    odd.deviceModel = "kept";

    struct Case {
        const char* look;
        float scaleFrom, scale;
    };
    const Case scales[] = {{"Floating", 0.9f, 0.7f}, {"Floating", 0.5f, 0.5f}, {"Studio", 0.9f, 0.9f}};
    for (const Case& c : scales) {
        SCOPED_TRACE(std::string(c.look) + " over " + std::to_string(c.scaleFrom));
        ostrel::Style from = d;
        from.deviceScale = c.scaleFrom;
        const ostrel::Style once = named(c.look).style(from);
        EXPECT_FLOAT_EQ(once.deviceScale, c.scale);
        EXPECT_TRUE(named(c.look).style(once) == once);  // twice is once
    }

    const ostrel::Style mirror = named("Mirror").style(odd);
    EXPECT_EQ(mirror.flat, d.flat);
    EXPECT_FLOAT_EQ(mirror.cornerRadius, d.cornerRadius);
    EXPECT_EQ(mirror.shadowBelow, d.shadowBelow);
    EXPECT_FLOAT_EQ(mirror.reflection, 0.7f);
    EXPECT_FLOAT_EQ(mirror.deviceScale, 0.9f);
    EXPECT_EQ(mirror.deviceModel, "kept");

    const ostrel::Style stage = named("Stage").style(d);
    EXPECT_TRUE(stage.shadowBelow && stage.shadowTinted);
    EXPECT_EQ(stage.shadowTint, (ostrel::Rgb{0.9f, 0.92f, 1.0f}));
    EXPECT_FLOAT_EQ(stage.shadowDistance, 0.65f);
    EXPECT_FLOAT_EQ(named("Dramatic").style(d).lightAngleDeg, -65);
}

struct LookRig : ModelRig {
    void apply(const Look& look) { f().inspection.apply(look); }
    bool current(const Look& look) { return f().inspection.isCurrent(look); }
};

TEST(BuiltInLooks, ApplyingMakesCurrentAndLooksWithoutColoursKeepTheProjectsOwn) {
    for (const Look& look : Look::all()) {
        SCOPED_TRACE(look.name);
        LookRig r;
        r.m().setColor1({0.3, 0.2, 0.1, 1});
        r.m().setColor2({0.4, 0.5, 0.6, 1});
        r.m().setBackgroundImage(std::filesystem::path("/pictures/kept.png"));
        r.m().setBackgroundMode(Mode::image);
        r.apply(look);
        EXPECT_TRUE(r.current(look));
        EXPECT_EQ(r.m().backgroundMode(), look.background);
        EXPECT_EQ(r.m().backgroundImage(), std::filesystem::path("/pictures/kept.png"));
        if (!look.colors) {
            EXPECT_EQ(r.m().color1(), (ModelColor{0.3, 0.2, 0.1, 1}));
            EXPECT_EQ(r.m().color2(), (ModelColor{0.4, 0.5, 0.6, 1}));
        } else {
            EXPECT_EQ(rgb(r.m().color2()), look.colors->second);  // stored even when only one shows
        }
        // A field no look sets keeps the look current.
        ostrel::Style s = r.m().style();
        s.deviceModel = "another";
        r.m().setStyle(s);
        EXPECT_TRUE(r.current(look));
    }
}

TEST(BuiltInLooks, CurrentWithinTwoHundredthsOfTheFirstColourAndSolidIgnoresTheSecond) {
    struct Case {
        const char* what;
        const char* look;
        ModelColor color1, color2;
        bool current;
    };
    const ModelColor dramatic1{0.16, 0.16, 0.22, 1};
    const ModelColor dramatic2{0.02, 0.02, 0.04, 1};
    const ModelColor daylight{0.95, 0.95, 0.97, 1};
    const Case cases[] = {
        {"Dramatic's colour 1 off by 0.01 a channel", "Dramatic", {0.17, 0.17, 0.23, 1}, dramatic2, false},
        {"Dramatic's colour 1 off by 0.006 a channel", "Dramatic", {0.166, 0.166, 0.226, 1}, dramatic2, true},
        {"Dramatic's colour 2 off", "Dramatic", dramatic1, {0.2, 0.02, 0.04, 1}, false},
        {"Daylight ignores colour 2", "Daylight", daylight, {0, 0, 0, 1}, true},
        {"Daylight's colour 1 not a number", "Daylight", {std::nan(""), 0.95, 0.97, 1}, daylight, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LookRig r;
        r.apply(named(c.look));
        r.m().setColor1(c.color1);
        r.m().setColor2(c.color2);
        EXPECT_EQ(r.current(named(c.look)), c.current);
    }
    LookRig r;
    r.apply(named("Mirror"));
    EXPECT_FALSE(r.current(named("Stage")));
    EXPECT_FALSE(r.current(named("Dramatic")));  // same mode, another style
}

TEST(BuiltInLooks, RgbOfAColourThatIsNotFiniteIsWhite) {
    EXPECT_EQ(rgb({0.25, 0.5, 1, 0.3}), (ostrel::Rgb{0.25f, 0.5f, 1}));
    EXPECT_EQ(rgb({std::nan(""), 0, 0, 1}), (ostrel::Rgb{1, 1, 1}));
    EXPECT_EQ(rgb({0, INFINITY, 0, 1}), (ostrel::Rgb{1, 1, 1}));
}

}  // namespace
}  // namespace nimbalo
