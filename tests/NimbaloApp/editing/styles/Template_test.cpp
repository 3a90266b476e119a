// The built-in templates and what they make of a project's style, titles and
// camera shots.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "NimbaloApp/model/Template.h"
#include "OstrelKit/analysis/ReviewMeasures.h"
#include "OstrelKit/records/MotionPresetInfo.h"
#include "support/FixedTitleMeasure.h"

namespace nimbalo {
namespace {

using ostrel::CameraEasing;
using ostrel::CameraShot;
using ostrel::OutputAspect;
using ostrel::Title;

const Template& templateNamed(const std::string& name) {
    for (const Template& t : Template::all())
        if (t.name == name) return t;
    throw std::runtime_error("no template " + name);
}

bool isDesk(const Template& t) { return t.choreography.has_value(); }

// ---- the table

TEST(TemplateTable, SixteenUniqueNamesInTheTraysOrder) {
    std::vector<std::string> names;
    for (const Template& t : Template::all()) names.push_back(t.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Showcase", "Straight", "Headline", "Feature", "Spotlight",
                                               "Midnight", "Vertical", "Launch", "Stage", "Epic Concrete",
                                               "Warm Desk", "Daylight Desk", "Obsidian Desk", "Golden Loft",
                                               "Midnight Studio", "Ecosystem Desk"}));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 16u);
    EXPECT_EQ(Template::named("Launch")->id(), "Launch");
    EXPECT_FALSE(Template::named("Sunrise"));
}

TEST(TemplateTable, OnlyTheirOwnTemplatesHaveCardsAShapeASubtitleADeskOrFrontOn) {
    for (const Template& t : Template::all()) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.cards, t.name == "Launch");
        EXPECT_EQ(t.aspect.has_value(), t.name == "Vertical");
        EXPECT_EQ(t.subtitle, t.name == "Feature");
        EXPECT_EQ(t.motion == ostrel::MotionPreset::frontOn, t.name == "Straight");
        EXPECT_FALSE(t.exit);
        const bool desk = t.stage != ostrel::Stage::none;
        EXPECT_EQ(isDesk(t), desk);
        EXPECT_EQ(t.wideDeviceOverride.has_value(), desk);
        EXPECT_EQ(t.reflection.has_value(), desk);  // 0 is a value on a desk
        EXPECT_FALSE(t.summary.empty());
    }
    EXPECT_EQ(templateNamed("Vertical").aspect, OutputAspect::portrait);
    EXPECT_EQ(templateNamed("Stage").stage, ostrel::Stage::none);
    EXPECT_EQ(templateNamed("Ecosystem Desk").wideScale, 0.74f);
    EXPECT_EQ(templateNamed("Obsidian Desk").wideColorOverride, ostrel::DeviceColor::black);
}

// ---- style

struct PoseCase {
    const char* name;
    OutputAspect aspect;
    bool wide;
    float scale, x, y, yaw, pitch;
};

TEST(TemplateStyle, PosesTheDeviceForTheLayout) {
    const PoseCase cases[] = {
        {"Headline", OutputAspect::landscape, false, 0.9f, 0.2f, 0, -14, 0},
        {"Headline", OutputAspect::landscape, true, 0.64f, 0.15f, 0, -12, 0},
        {"Spotlight", OutputAspect::landscape, true, 0.64f, -0.15f, 0, 12, 0},
        {"Feature", OutputAspect::landscape, false, 0.9f, -0.2f, 0, 14, 0},
        {"Feature", OutputAspect::portrait, false, 0.6f, 0, 0.1f, 0, 10},
        {"Vertical", OutputAspect::portrait, true, 0.64f, 0, 0.1f, 0, 10},
        {"Midnight", OutputAspect::landscape, true, 0.8f, 0, 0, 0, 0},
        {"Epic Concrete", OutputAspect::landscape, false, 0.76f, 0, 0, 0, 0},
    };
    ostrel::Style base;
    base.deviceRollDeg = 7;
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.wide ? " wide" : ""));
        const auto s = templateNamed(c.name).style(base, c.aspect, c.wide, {});
        EXPECT_FLOAT_EQ(s.deviceScale, c.scale);
        EXPECT_FLOAT_EQ(s.deviceX, c.x);
        EXPECT_FLOAT_EQ(s.deviceY, c.y);
        EXPECT_FLOAT_EQ(s.deviceYawDeg, c.yaw);
        EXPECT_FLOAT_EQ(s.devicePitchDeg, c.pitch);
        EXPECT_FLOAT_EQ(s.deviceRollDeg, 0);
    }
}

TEST(TemplateStyle, WithoutAHeadlineOtherShapesTakeTheDefaultScale) {
    ostrel::Style base;
    base.deviceScale = 1.3f;
    base.deviceYawDeg = 20;
    const auto s = templateNamed("Showcase").style(base, OutputAspect::square, false, {});
    EXPECT_FLOAT_EQ(s.deviceScale, ostrel::defaultStyle().deviceScale);
    EXPECT_FLOAT_EQ(s.deviceYawDeg, 0);
}

TEST(TemplateStyle, WritesTheScene) {
    ostrel::Style base;
    base.lensBlur = 0.5f;
    base.lightAngleDeg = -10;
    base.stageProps = false;
    base.stagePropMask = 3;
    const auto s = templateNamed("Midnight").style(base, OutputAspect::landscape, false, {});
    EXPECT_EQ(s.bgMotion, ostrel::BackgroundMotion::orbs);
    EXPECT_FLOAT_EQ(s.bgMotionSpeed, 0.8f);
    EXPECT_FLOAT_EQ(s.bgGrain, 0.25f);
    EXPECT_FLOAT_EQ(s.lensBlur, 0);
    EXPECT_FLOAT_EQ(s.bloom, 0);
    EXPECT_FLOAT_EQ(s.screenLight, 0);
    EXPECT_FLOAT_EQ(s.lightAngleDeg, -10);  // a studio template keeps the light
    EXPECT_TRUE(s.stageProps);
    EXPECT_EQ(s.stagePropMask, 15u);
    EXPECT_EQ(s.stage, ostrel::Stage::none);
}

TEST(TemplateStyle, ADeskSwapsAWideBodyUnlessAModelIsChosen) {
    ostrel::Style base;
    base.deviceSize = ostrel::DeviceSize::laptop;
    base.deviceColor = ostrel::DeviceColor::blue;
    base.flat = true;
    base.screenOnly = true;
    base.cameraYawDeg = 30;
    base.cameraDistance = 2;
    base.cameraLens = 1.4f;
    base.stageMood = ostrel::StageMood::night;
    const Template& epic = templateNamed("Epic Concrete");
    const auto s = epic.style(base, OutputAspect::landscape, true, {});
    EXPECT_EQ(s.deviceSize, ostrel::DeviceSize::monitor);
    EXPECT_EQ(s.deviceColor, ostrel::DeviceColor::silver);
    EXPECT_FALSE(s.flat);
    EXPECT_FALSE(s.screenOnly);
    EXPECT_FLOAT_EQ(s.cameraYawDeg, 0);
    EXPECT_FLOAT_EQ(s.cameraDistance, 1);
    EXPECT_FLOAT_EQ(s.cameraLens, 1);
    EXPECT_EQ(s.stage, ostrel::Stage::concrete);
    EXPECT_EQ(s.stagePropMask, 15u);
    EXPECT_EQ(s.stageMood, ostrel::StageMood::auto_);
    EXPECT_EQ(s.studio, ostrel::Studio::soft);
    EXPECT_FLOAT_EQ(s.lightAngleDeg, -32);
    EXPECT_FLOAT_EQ(s.reflection, 0.1f);

    base.deviceModel = "phone.glb";
    const auto kept = epic.style(base, OutputAspect::landscape, true, {});
    EXPECT_EQ(kept.deviceSize, ostrel::DeviceSize::laptop);
    EXPECT_EQ(kept.deviceColor, ostrel::DeviceColor::blue);
    EXPECT_TRUE(kept.flat);
    EXPECT_TRUE(kept.screenOnly);
    EXPECT_FLOAT_EQ(kept.cameraYawDeg, 0);  // the camera is reset all the same

    base.deviceModel.clear();
    EXPECT_EQ(epic.style(base, OutputAspect::landscape, false, {}).deviceSize, ostrel::DeviceSize::laptop);
}

TEST(TemplateStyle, StartsFromTheLookItNames) {
    Look studio;
    studio.name = "Studio";
    studio.adjust = [](ostrel::Style& s) { s.bloomThreshold = 0.33f; };
    Look other;
    other.name = "Other";
    other.adjust = [](ostrel::Style& s) { s.bloomThreshold = 0.9f; };
    ostrel::Style base;
    base.bloomThreshold = 0.1f;
    const Template& t = templateNamed("Headline");
    ASSERT_TRUE(t.builtInLook({other, studio}));
    EXPECT_EQ(t.builtInLook({other, studio})->name, "Studio");
    EXPECT_FLOAT_EQ(t.style(base, OutputAspect::landscape, false, {other, studio}).bloomThreshold, 0.33f);
    EXPECT_FLOAT_EQ(t.style(base, OutputAspect::landscape, false, {other}).bloomThreshold, 0.1f);  // no such look
}

// ---- titles

fakes::FixedTitleMeasure fixedMeasure;

std::vector<Title> titlesOf(const std::string& name, const std::vector<Title>& current, double length,
                            OutputAspect aspect = OutputAspect::landscape, bool wide = false,
                            const std::optional<ostrel::Rgb>& accent = std::nullopt) {
    return templateNamed(name).titles(current, aspect, length, wide, accent, fixedMeasure);
}

Title templateText(const std::string& text) {
    Title t;
    t.text = text;
    return t;
}

struct TimingCase {
    double length;
    double start, duration;
    std::optional<double> copyStart;
};

TEST(TemplateTitles, TheHeadlineIsPlacedAndTimedForTheLength) {
    const TimingCase cases[] = {
        {10, 0.4, 3.0, 7.6},
        {7, 0.4, 2.4, 4.6},
        {3, 0.8, 1.3, std::nullopt},
        {1, 0, 1, std::nullopt},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.length);
        const auto out = titlesOf("Headline", {}, c.length);
        ASSERT_EQ(out.size(), c.copyStart ? 2u : 1u);
        const Title& h = out[0];
        EXPECT_EQ(h.text, Title{}.text);
        EXPECT_FLOAT_EQ(h.x, 0.27f);
        EXPECT_FLOAT_EQ(h.y, 0.5f);
        EXPECT_FLOAT_EQ(h.size, 0.085f);
        EXPECT_EQ(h.align, ostrel::TitleAlign::left);
        EXPECT_EQ(h.depth, ostrel::LayerDepth::back);
        EXPECT_NEAR(h.start, c.start, 1e-9);
        EXPECT_NEAR(h.duration, c.duration, 1e-9);
        if (c.copyStart) {
            EXPECT_NEAR(out[1].start, *c.copyStart, 1e-9);
            EXPECT_NEAR(out[1].duration, 2.3, 1e-9);
            EXPECT_NE(out[1].id, h.id);
            EXPECT_EQ(out[1].text, h.text);
        }
    }
}

TEST(TemplateTitles, WithoutAHeadlineNothingChanges) {
    const std::vector<Title> current{templateText("One"), Title::picture("logo.png", 1.0)};
    EXPECT_EQ(titlesOf("Showcase", current, 10), current);
}

TEST(TemplateTitles, FeatureAddsASecondLine) {
    const auto out = titlesOf("Feature", {}, 10);
    ASSERT_EQ(out.size(), 3u);  // headline, second line, ending copy
    EXPECT_FLOAT_EQ(out[0].x, 0.73f);
    EXPECT_FLOAT_EQ(out[0].y, 0.45f);
    const Title& sub = out[1];
    EXPECT_EQ(sub.text, "A second line about it");
    EXPECT_EQ(sub.weight, ostrel::TitleWeight::medium);
    EXPECT_FLOAT_EQ(sub.x, 0.73f);
    EXPECT_FLOAT_EQ(sub.y, 0.565f);
    EXPECT_FLOAT_EQ(sub.size, 0.042f);
    EXPECT_NEAR(sub.start, 0.65, 1e-9);
    EXPECT_NEAR(sub.duration, 2.75, 1e-9);

    // Existing titles are reused, texts kept, and not shifted.
    const auto again = titlesOf("Feature", {templateText("Big news"), templateText("Small print")}, 10);
    EXPECT_EQ(again[0].text, "Big news");
    EXPECT_EQ(again[1].text, "Small print");
    EXPECT_NEAR(again[1].start, 0.4, 1e-9);
}

TEST(TemplateTitles, ReapplyingKeepsOneEndingCopyAndPicturesComeFirst) {
    for (const char* name : {"Headline", "Feature"}) {
        SCOPED_TRACE(name);
        const Title picture = Title::picture("logo.png", 1.0);
        const auto once = titlesOf(name, {templateText("Ship it"), picture}, 10);
        const auto twice = titlesOf(name, once, 10);
        EXPECT_EQ(twice.size(), once.size());
        EXPECT_EQ(twice.front(), picture);  // never moved or retimed
        size_t copies = 0;
        for (const Title& t : twice) copies += t.text == "Ship it" ? 1 : 0;
        EXPECT_EQ(copies, 2u);  // the headline and one ending copy
    }
}

TEST(TemplateTitles, AnAccentTintsOnlyANearWhiteHeadline) {
    const ostrel::Rgb accent{0.9f, 0.3f, 0.1f};
    const auto tinted = titlesOf("Headline", {templateText("Hi")}, 5, OutputAspect::landscape, false, accent);
    EXPECT_TRUE(tinted[0].gradient);
    EXPECT_EQ(tinted[0].color2, accent);

    Title grey = templateText("Hi");
    grey.color = {0.95f, 0.8f, 0.95f};
    EXPECT_FALSE(titlesOf("Headline", {grey}, 5, OutputAspect::landscape, false, accent)[0].gradient);
    EXPECT_FALSE(titlesOf("Headline", {templateText("Hi")}, 5)[0].gradient);
}

TEST(TemplateTitles, APortraitHeadlineSitsUnderTheSafeAreasTop) {
    for (const char* text : {"Meet the new app", "Two words"}) {
        SCOPED_TRACE(text);
        const auto out = titlesOf("Vertical", {templateText(text)}, 5, OutputAspect::portrait);
        const Title& h = out[0];
        EXPECT_EQ(h.text.find('\n') != std::string::npos, std::string(text) == "Meet the new app");
        EXPECT_FLOAT_EQ(h.x, 0.5f);
        EXPECT_EQ(h.align, ostrel::TitleAlign::center);
        EXPECT_FLOAT_EQ(h.size, 0.1f);
        const auto top = ostrel::Review::bounds(h, OutputAspect::portrait, fixedMeasure).y;
        EXPECT_NEAR(top, ostrel::Review::safeArea(OutputAspect::portrait).y + 0.008, 1e-6);
    }
}

TEST(TemplateTitles, BesideAWideDeviceTheTitlesStackInAColumn) {
    fakes::FixedTitleMeasure measure;  // every box 0.2 by 0.1
    const auto out = Template::besideWideDevice({templateText("One two three"), templateText("Sub"), templateText("Rest")},
                                                true, true, measure);
    EXPECT_EQ(out[0].text, "One two\nthree");
    EXPECT_FLOAT_EQ(out[0].size, Title{}.size * 1.2f);
    // top = 0.5 - (0.03 + 0.2) / 2 = 0.385
    EXPECT_FLOAT_EQ(out[0].x, 0.18f);
    EXPECT_FLOAT_EQ(out[0].y, 0.435f);
    EXPECT_FLOAT_EQ(out[1].y, 0.565f);
    EXPECT_FLOAT_EQ(out[2].x, Title{}.x);  // after the column: unchanged

    const auto left = Template::besideWideDevice({templateText("Solo")}, true, false, measure);
    EXPECT_FLOAT_EQ(left[0].x, 0.82f);
    EXPECT_FLOAT_EQ(left[0].y, 0.5f);
    EXPECT_TRUE(Template::besideWideDevice({}, false, true, measure).empty());

    // Through the template: a wide device in landscape takes the column.
    const auto wide = titlesOf("Headline", {templateText("Hello big world")}, 5, OutputAspect::landscape, true);
    EXPECT_EQ(wide[0].text, "Hello\nbig world");  // a tie at 4: the earlier split
    EXPECT_FLOAT_EQ(wide[0].x, 0.18f);
}

TEST(TemplateTitles, TwoLinesBalancesTheBreak) {
    const std::pair<std::string, std::string> cases[] = {
        {"abcd efg hi j klmnop", "abcd efg\nhi j klmnop"},  // a tie at 3: the earlier split
        {"abcde fghij klmno", "abcde\nfghij klmno"},        // a tie at 6
        {"one", "one"},
        {"already\non two", "already\non two"},
        {"  spaced   out  ", "spaced\nout"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(Template::twoLines(in), want) << in;
}

// ---- shots

CameraShot templateDeviceShot(double start) { return CameraShot::deviceMove(start, 2); }

TEST(TemplateShots, EpicConcreteCutsTenSeconds) {
    const auto shots = deskShots(DeskChoreography::epicConcrete, 10, 0);
    ASSERT_EQ(shots.size(), 5u);
    const double starts[] = {0, 1.8, 4.4, 7.0, 8.6};
    const double lengths[] = {1.8, 2.6, 2.6, 1.6, 1.4};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(shots[i].start, starts[i], 1e-9) << i;
        EXPECT_NEAR(shots[i].duration, lengths[i], 1e-9) << i;
        EXPECT_EQ(shots[i].kind, ostrel::CameraMoveKind::keyframes);
        EXPECT_EQ(shots[i].target, ostrel::ShotTarget::camera);
        EXPECT_TRUE(shots[i].hold);
        EXPECT_EQ(shots[i].blend, 0);
        ASSERT_EQ(shots[i].keys.size(), 2u);
    }
    // The first shot's keys exactly; the rest of the key is a new keyframe's.
    const auto& a = shots[0].keys[0];
    const auto& b = shots[0].keys[1];
    EXPECT_EQ(a.at, 0);
    EXPECT_EQ(b.at, 1);
    EXPECT_EQ(std::vector<float>({a.yaw, a.pitch, a.zoom, a.panX, a.panY, a.lens, a.blur}),
              std::vector<float>({32, 5, 1.52f, -0.08f, -0.05f, 72, 0.18f}));
    EXPECT_EQ(a.easing, CameraEasing::easeOut);
    EXPECT_EQ(std::vector<float>({b.yaw, b.pitch, b.zoom, b.panX, b.panY, b.lens, b.blur}),
              std::vector<float>({24, 4, 1.40f, -0.04f, -0.03f, 68, 0.14f}));
    EXPECT_EQ(b.easing, CameraEasing::linear);
    EXPECT_EQ(a.roll, 0);
    EXPECT_EQ(a.focus, ostrel::CameraKeyframe{}.focus);
    EXPECT_TRUE(a.isWhole());
    const auto& last = shots[4].keys[1];
    EXPECT_EQ(std::vector<float>({last.yaw, last.pitch, last.zoom, last.lens, last.blur}),
              std::vector<float>({3, 6, 0.96f, 50, 0.04f}));
    EXPECT_EQ(last.easing, CameraEasing::easeOut);
}

TEST(TemplateShots, TheLengthPicksTheVariantAndShortVideosRunPastTheEnd) {
    EXPECT_EQ(deskShots(DeskChoreography::epicConcrete, 4.5, 0).size(), 5u);
    EXPECT_NEAR(deskShots(DeskChoreography::epicConcrete, 4.5, 0)[4].duration, 0.63, 1e-9);
    const auto shortOnes = deskShots(DeskChoreography::epicConcrete, 4.49, 0);
    ASSERT_EQ(shortOnes.size(), 2u);
    EXPECT_EQ(shortOnes[1].keys[0].easing, CameraEasing::easeInOut);
    EXPECT_EQ(shortOnes[0].keys[1].easing, CameraEasing::easeInOut);
    for (const double length : {2.0, 1.0, 0.5}) {
        const auto s = deskShots(DeskChoreography::epicConcrete, length, 1.5);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_NEAR(s[0].start, 1.5, 1e-9);
        EXPECT_NEAR(s[0].start + s[0].duration, 2.55, 1e-9);
        EXPECT_NEAR(s[1].start, 2.55, 1e-9);
        EXPECT_NEAR(s[1].start + s[1].duration, 4.0, 1e-9);
    }
}

// Every desk's cuts keep to their roles: back to back over the length, yaw in
// range and turning toward the front, the last key of a variant easing out.
TEST(TemplateShots, EveryDeskKeepsToItsRoles) {
    using C = DeskChoreography;
    for (const C c : {C::epicConcrete, C::warmWalnut, C::daylightOak, C::obsidianKeynote, C::goldenLoft,
                      C::midnightStudio, C::ecosystemDesk}) {
        for (const double length : {10.0, 3.0}) {
            SCOPED_TRACE(testing::Message() << int(c) << " at " << length);
            const auto shots = deskShots(c, length, 2);
            ASSERT_GE(shots.size(), 2u);
            EXPECT_NEAR(shots.front().start, 2, 1e-9);
            EXPECT_NEAR(shots.back().start + shots.back().duration, 2 + length, 1e-9);
            for (size_t i = 0; i < shots.size(); ++i) {
                if (i > 0) {
                    EXPECT_NEAR(shots[i].start, shots[i - 1].start + shots[i - 1].duration, 1e-9);
                }
                const auto& a = shots[i].keys[0];
                const auto& b = shots[i].keys[1];
                EXPECT_GE(a.yaw, -34);
                EXPECT_LE(a.yaw, 32);
                const float turn = std::fabs(a.yaw) - std::fabs(b.yaw);
                EXPECT_GE(turn, 5) << i;
                EXPECT_LE(turn, 16) << i;
                EXPECT_GE(a.lens, 42);
                EXPECT_LE(a.lens, 74);
                const bool last = i + 1 == shots.size();
                if (last) {
                    EXPECT_EQ(b.easing, CameraEasing::easeOut);
                } else if (!(c == C::epicConcrete && length < 4.5)) {
                    EXPECT_EQ(b.easing, CameraEasing::linear);
                }
            }
        }
    }
}

TEST(TemplateShots, WhatEachTemplateMakesOfTheProjectsShots) {
    const auto camera = CameraShot::make(ostrel::CameraMoveKind::orbit, 1, 2);
    const auto device = templateDeviceShot(3);
    const std::vector<CameraShot> current{camera, device};
    EXPECT_EQ(templateNamed("Showcase").shots(current, 10, 0), current);
    EXPECT_EQ(templateNamed("Headline").shots(current, 10, 0), std::vector<CameraShot>{device});
    const auto desk = templateNamed("Warm Desk").shots(current, 10, 0);
    ASSERT_EQ(desk.size(), 5u);
    EXPECT_EQ(desk[0], device);
    // Applying a desk again leaves one choreography.
    const auto twice = templateNamed("Warm Desk").shots(desk, 10, 0);
    EXPECT_EQ(twice.size(), 5u);
    EXPECT_EQ(twice[0], device);
}

TEST(CameraShotStraightened, SquaresEveryKeyAndKeepsTheRest) {
    auto shot = CameraShot::make(ostrel::CameraMoveKind::keyframes, 1, 2);
    shot.keys[1].roll = 5;
    shot.keys[1].pitch = -3;
    const auto square = shot.straightened();
    ASSERT_EQ(square.keys.size(), 2u);
    for (const auto& k : square.keys) {
        EXPECT_EQ(k.yaw, 0);
        EXPECT_EQ(k.pitch, 0);
        EXPECT_EQ(k.roll, 0);
    }
    EXPECT_FLOAT_EQ(square.keys[1].zoom, 1.3f);
    EXPECT_EQ(square.id, shot.id);
    const auto plain = CameraShot::make(ostrel::CameraMoveKind::orbit, 1, 2);
    EXPECT_EQ(plain.straightened(), plain);
}

}  // namespace
}  // namespace nimbalo
