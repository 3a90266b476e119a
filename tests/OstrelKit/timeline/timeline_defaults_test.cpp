// The initial values of the timeline records, each written out in full from
// the defaults table (designated initialisers also pin the field order).
#include <gtest/gtest.h>

#include "OstrelKit/timeline/AudioSettings.h"
#include "OstrelKit/timeline/Callout.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/CaptionTrack.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TouchSet.h"

using namespace ostrel;

namespace {

// Two new records get distinct random identifiers; the rest is compared with
// the identifier taken over.
template <class T>
T sameIdAs(T expected, const T& actual) {
    expected.id = actual.id;
    return expected;
}

template <class T>
void expectFreshIds() {
    T a, b;
    EXPECT_NE(a.id, b.id);
    EXPECT_FALSE(a.id.isNil());
}

}  // namespace

TEST(TimelineDefaults, Audio) {
    AudioClip clip;
    EXPECT_EQ(clip, sameIdAs(AudioClip{.id = {},
                                       .url = {},
                                       .lane = AudioLane::music,
                                       .start = 0,
                                       .sourceIn = 0,
                                       .duration = std::nullopt,
                                       .volume = 0.8f,
                                       .fadeIn = 0,
                                       .fadeOut = 0,
                                       .loop = false,
                                       .duck = false,
                                       .speed = 1.0},
                             clip));
    expectFreshIds<AudioClip>();
    EXPECT_EQ(AudioSettings{}, (AudioSettings{.recordingVolume = 1.0f,
                                              .clips = {},
                                              .music = std::nullopt,
                                              .musicVolume = 0.8f,
                                              .musicFadeIn = 0.5,
                                              .musicFadeOut = 1.5,
                                              .musicOffset = 0,
                                              .duck = true}));
    EXPECT_EQ(int(AudioLane::music), 0);
    EXPECT_EQ(int(AudioLane::effects), 2);
}

TEST(TimelineDefaults, Callout) {
    Callout c;
    EXPECT_EQ(c, sameIdAs(Callout{.id = {},
                                  .text = "Tap here",
                                  .rect = {0.3, 0.45, 0.4, 0.06},
                                  .start = 0.5,
                                  .duration = 2.5,
                                  .style = CalloutStyle::label,
                                  .side = CalloutSide::auto_,
                                  .color = {0.04f, 0.52f, 1.0f}},
                          c));
    expectFreshIds<Callout>();
}

TEST(TimelineDefaults, CameraShotAndKeyframe) {
    CameraKeyframe k;
    EXPECT_EQ(k, sameIdAs(CameraKeyframe{.id = {},
                                         .at = 0,
                                         .yaw = 0,
                                         .pitch = 0,
                                         .roll = 0,
                                         .zoom = 1.0f,
                                         .panX = 0,
                                         .panY = 0,
                                         .lens = 50,
                                         .focus = 0,
                                         .blur = 0,
                                         .easing = CameraEasing::smooth,
                                         .curve = {0.42f, 0, 0.58f, 1},
                                         .keyed = 511},
                          k));
    EXPECT_EQ(k.keyed, 0x1FF);  // all nine channels keyed
    CameraShot s;
    EXPECT_EQ(s, sameIdAs(CameraShot{.id = {},
                                     .kind = s.kind,
                                     .target = ShotTarget::camera,
                                     .deviceTrack = std::nullopt,
                                     .start = s.start,
                                     .duration = 3.0,
                                     .amount = 0.5f,
                                     .rect = {0.25f, 0.3f, 0.5f, 0.3f},
                                     .keys = {},
                                     .hold = false,
                                     .blend = 0.8,
                                     .blendOut = std::nullopt},
                          s));
    expectFreshIds<CameraKeyframe>();
    expectFreshIds<CameraShot>();
}

TEST(TimelineDefaults, Captions) {
    const CaptionStyle style{.preset = CaptionPreset::cleanPill,
                             .font = "SF Pro",
                             .weight = TitleWeight::semibold,
                             .size = 0.042f,
                             .position = CaptionPosition::lowerThird,
                             .textColor = {1, 1, 1},
                             .highlightColor = {0.45f, 0.78f, 1.0f},
                             .highlightWords = true,
                             .background = TitleBackground::pill,
                             .backgroundColor = {0.06f, 0.06f, 0.08f},
                             .stroke = false,
                             .shadow = false,
                             .anim = TextAnim::fade,
                             .uppercase = false,
                             .maxWordsPerCue = 5};
    EXPECT_EQ(CaptionStyle{}, style);

    // A new track starts with the new style: the clean pill look.
    CaptionTrack track;
    EXPECT_TRUE(track.enabled);
    EXPECT_TRUE(track.cues.empty());
    EXPECT_EQ(track.style, style);

    CaptionCue cue;
    EXPECT_TRUE(cue.words.empty());
    expectFreshIds<CaptionCue>();
}

TEST(TimelineDefaults, DeviceMarkersFaceCamAndPlacement) {
    DeviceRotation r;
    EXPECT_EQ(r, sameIdAs(DeviceRotation{.id = {}, .at = 0, .angleDeg = 90, .duration = 0.65, .rotateContent = false}, r));
    DeviceFold f;
    EXPECT_EQ(f, sameIdAs(DeviceFold{.id = {}, .at = 0, .ruvi = Foldcast::open, .foldDeg = 180, .duration = 0.75,
                                     .turned = std::nullopt},
                          f));
    EXPECT_EQ(FaceCam{}, (FaceCam{.corner = FaceCam::Corner::bottomRight, .size = 0.28f, .rounded = false,
                                  .ring = {1, 1, 1}}));
    EXPECT_EQ(PrimaryPlacement{}, (PrimaryPlacement{.posX = 0, .posY = 0, .posZ = 0, .scale = 1.0f}));
    expectFreshIds<DeviceRotation>();
    expectFreshIds<DeviceFold>();
}

TEST(TimelineDefaults, DeviceTrack) {
    DeviceTrack t;
    EXPECT_EQ(t, sameIdAs(DeviceTrack{.id = {},
                                      .name = {},
                                      .url = {},
                                      .start = 0,
                                      .duration = 6.0,
                                      .sourceIn = 0,
                                      .posX = 0.34f,
                                      .posY = 0,
                                      .posZ = 0,
                                      .scale = 0.9f,
                                      .yawDeg = -16,
                                      .pitchDeg = 0,
                                      .rollDeg = 0,
                                      .deviceModel = "",
                                      .deviceColor = DeviceColor::black,
                                      .deviceSize = DeviceSize::pro,
                                      .deviceLogo = false,
                                      .flat = false,
                                      .screenOnly = std::nullopt,
                                      .screenCorner = std::nullopt,
                                      .clay = false,
                                      .clayColor = {0.93f, 0.93f, 0.92f},
                                      .linked = true,
                                      .motion = MotionPreset::float_,
                                      .motionSpeed = 1.0f,
                                      .motionBounce = 0.5f,
                                      .enter = std::nullopt,
                                      .leave = std::nullopt,
                                      .crop = {0, 0, 0, 0},
                                      .rotationMarkers = {},
                                      .censors = {},
                                      .touches = TouchSet{},
                                      .hidden = false,
                                      .label = std::nullopt,
                                      .edits = std::nullopt,
                                      .lane = std::nullopt,
                                      .face = std::nullopt},
                          t));
    expectFreshIds<DeviceTrack>();
}

TEST(TimelineDefaults, TouchSet) {
    EXPECT_EQ(TouchSet{}, (TouchSet{.tracks = {}, .indicatorRadius = 0, .source = TouchSource::none,
                                    .pointer = std::nullopt}));
}

TEST(TimelineDefaults, Title) {
    Title t;
    EXPECT_EQ(t, sameIdAs(Title{.id = {},
                                .text = "Your headline",
                                .font = "SF Pro",
                                .weight = TitleWeight::bold,
                                .size = 0.075f,
                                .color = {1, 1, 1},
                                .background = TitleBackground::none,
                                .backgroundColor = {0.08f, 0.08f, 0.10f},
                                .stroke = false,
                                .strokeColor = {0, 0, 0},
                                .shadow = true,
                                .x = 0.5f,
                                .y = 0.13f,
                                .depth = LayerDepth::front,
                                .start = 0.5,
                                .duration = 3.0,
                                .animIn = TextAnim::rise,
                                .animOut = TextAnim::fade,
                                .align = TitleAlign::center,
                                .italic = false,
                                .tracking = 0,
                                .lineHeight = 0.95f,
                                .gradient = false,
                                .color2 = {0.62f, 0.72f, 1.0f},
                                .strokeWidth = 0.14f,
                                .shadowColor = {0, 0, 0},
                                .shadowStrength = 1.0f,
                                .shadowBlur = 1.0f,
                                .shadowX = 0,
                                .shadowY = 0,
                                .rotation = 0,
                                .image = std::nullopt},
                          t));
    EXPECT_FALSE(t.isPicture());
    expectFreshIds<Title>();
}

TEST(TimelineDefaults, CardSettings) {
    EXPECT_EQ(CardSettings{}, (CardSettings{.intro = false,
                                            .outro = false,
                                            .name = "",
                                            .tagline = "",
                                            .outroName = "",
                                            .outroTagline = "",
                                            .logo = std::nullopt,
                                            .duration = 2.5,
                                            .outroDuration = 3.0,
                                            .colors = std::nullopt,
                                            .layout = CardLayout::logoTop,
                                            .textAnim = TextAnim::rise,
                                            .logoAnim = TextAnim::pop,
                                            .introStyle = CardStyle::title,
                                            .outroStyle = CardStyle::title,
                                            .background = CardBackground::colours,
                                            .features = {},
                                            .statValue = "",
                                            .statLabel = "",
                                            .url = "",
                                            .outroLine = "",
                                            .font = "SF Pro",
                                            .textScale = 1.0f}));
    // Titles, cards and captions share one typeface.
    EXPECT_EQ(Title{}.font, CardSettings{}.font);
    EXPECT_EQ(CaptionStyle{}.font, CardSettings{}.font);
}

TEST(TimelineDefaults, FrameworkEnumsAreStoredByCaseName) {
    EXPECT_EQ(rawValue(CalloutSide::auto_), "auto");
    EXPECT_EQ(rawValue(CaptionPosition::lowerThird), "lowerThird");
    EXPECT_EQ(rawValue(CardStyle::endCard), "endCard");
    EXPECT_EQ(rawValue(FaceCam::Corner::topLeft), "topLeft");
    EXPECT_EQ(allCases<CameraEasing>().size(), 8u);
    EXPECT_EQ(allCases<TouchSource>().back(), TouchSource::manual);
    EXPECT_EQ(fromRawValue<TitleWeight>("Bold"), std::nullopt);
}
