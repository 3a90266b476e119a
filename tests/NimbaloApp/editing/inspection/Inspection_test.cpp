// The inspected item over every kind of selection, the element bindings
// (found by id on every read and write, dropped once the element is gone,
// pushing even equal writes, one undo step a drag) and applying a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../model/ModelTestKit.h"
#include "support/EditSegments.h"

namespace nimbalo {
namespace {

using test::ModelRig;

struct InspectionRig : ModelRig {
    Inspection& in() { return f().inspection; }
    std::optional<std::string> key() {
        const auto item = in().inspectedItem();
        return item ? std::optional<std::string>(item->key) : std::nullopt;
    }
    long count(const std::string& call) const {
        return std::count(preview->log.begin(), preview->log.end(), call);
    }
};

ostrel::Title titleNamed(const std::string& text) {
    ostrel::Title t;
    t.text = text;
    return t;
}

TEST(InspectedItem, NamesEachKindOfSelection) {
    InspectionRig r;
    const auto title = titleNamed("Hello");
    ostrel::CameraShot shot;
    ostrel::Censor censor;
    ostrel::AudioClip clip;
    ostrel::DeviceTrack face;
    face.face = ostrel::FaceCam{};
    face.name = "";
    ostrel::DeviceRotation rotation;
    ostrel::DeviceFold fold;
    ostrel::CaptionCue cue;
    ostrel::Callout callout;
    r.m().setTitles({title});
    r.m().setShots({shot});
    r.m().setCensors({censor});
    r.m().updateAudio([&](ostrel::AudioSettings& a) { a.clips = {clip}; });
    r.m().setExtraTracks({face});
    r.m().setRotationMarkers({rotation});
    r.m().setFoldMarkers({fold});
    r.m().updateCaptions([&](ostrel::CaptionTrack& c) { c.cues = {cue}; });
    r.m().setCallouts({callout});

    struct Case {
        Selection selection;
        std::string key, symbol, name;
    };
    const std::vector<Case> cases{
        {Selection::title(title.id), "title." + title.id.string(), "textformat", "Title"},
        {Selection::shot(shot.id), "shot." + shot.id.string(), "point.topleft.down.to.point.bottomright.curvepath",
         "Camera Move"},
        {Selection::censor(censor.id), "censor." + censor.id.string(), "eye.slash", "Blur"},
        {Selection::audio(clip.id), "audio." + clip.id.string(), "waveform", "Audio"},
        {Selection::deviceTrack(face.id), "deviceTrack." + face.id.string(), "person.crop.circle", ""},
        {Selection::rotation(rotation.id), "rotation." + rotation.id.string(), "rotate.right", "Rotation"},
        {Selection::fold(fold.id), "fold." + fold.id.string(), "book.pages", "Fold"},
        {Selection::caption(cue.id), "caption." + cue.id.string(), "captions.bubble", "Caption"},
        {Selection::callout(callout.id), "callout." + callout.id.string(), "scope", "Callout"},
    };
    for (const auto& c : cases) {
        r.m().select(c.selection);
        const auto item = r.in().inspectedItem();
        ASSERT_TRUE(item) << c.key;
        EXPECT_EQ(*item, (InspectedItem{c.key, c.symbol, c.name}));
    }
    // Ids are written in upper case.
    const std::string id = title.id.string();
    EXPECT_EQ(id, QString::fromStdString(id).toUpper().toStdString());
    EXPECT_EQ(id.size(), 36u);

    // An id nobody carries.
    r.m().select(Selection::title(ostrel::Uuid::random()));
    EXPECT_FALSE(r.in().inspectedItem());
}

TEST(InspectedItem, FollowsTheElementsItNames) {
    InspectionRig r;
    auto title = titleNamed("Hello");
    ostrel::CameraShot shot;
    r.m().setTitles({title});
    r.m().setShots({shot});

    r.m().select(Selection::title(title.id));
    const auto before = r.key();
    title.image = "/pictures/logo.png";
    r.m().setTitles({title});
    const auto picture = r.in().inspectedItem();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->key, before);
    EXPECT_EQ(picture->symbol, "photo");
    EXPECT_EQ(picture->name, "Picture");

    r.m().select(Selection::shot(shot.id));
    shot.target = ostrel::ShotTarget::device;
    r.m().setShots({shot});
    EXPECT_EQ(r.in().inspectedItem()->name, "Device Move");
    EXPECT_EQ(r.in().inspectedItem()->symbol, "iphone.gen3");

    r.m().select(Selection::cardOf(ostrel::CardKind::intro));
    EXPECT_FALSE(r.key());
    r.m().updateCards([](ostrel::CardSettings& c) { c.intro = true; });
    EXPECT_EQ(r.key(), "card.intro");
    EXPECT_EQ(r.in().inspectedItem()->name, "Intro Card");

    r.m().select(Selection::music());
    EXPECT_FALSE(r.key());
    r.m().updateAudio([](ostrel::AudioSettings& a) { a.music = "/music/song.m4a"; });
    EXPECT_EQ(r.key(), "music");

    r.m().select(Selection::cover());
    EXPECT_FALSE(r.key());
    r.m().setOuterVideo(std::filesystem::path("/clips/cover.mov"));
    EXPECT_EQ(r.key(), "cover");

    r.m().select(std::nullopt);
    EXPECT_FALSE(r.key());
    r.m().setSelectedClip(2);
    EXPECT_EQ(r.key(), "clip.2");
    EXPECT_EQ(r.in().inspectedItem()->name, "Video");
}

TEST(InspectedItem, TapMatchesATouchWithinTwoHundredthsAfterTheCut) {
    struct Case {
        double touch;  // source seconds; the cut drops the first half second
        double selected;
        std::optional<std::string> key;
    };
    const std::vector<Case> cases{
        {4.99, 4.5, "tap.4.5"},
        {5.02, 4.5, std::nullopt},
        {0.2, 0.0, std::nullopt},  // cut out
        {3.5, 3.0, "tap.3.0"},
        {12.75, 12.25, "tap.12.25"},
    };
    for (const auto& c : cases) {
        InspectionRig r;
        r.m().setFootage(ostrel::Footage::single("/clips/Take 3.mov", 20));
        r.m().setEdits(listOf({piece(0.5, 20)}));
        ostrel::TouchSet touches;
        touches.tracks = {ostrel::TouchSet::tap(c.touch, 0.5f, 0.5f)};
        r.m().setTouches(touches);
        r.m().select(Selection::tap(c.selected));
        EXPECT_EQ(r.key(), c.key) << c.touch << " at " << c.selected;
    }
    EXPECT_EQ(tapTimeText(3), "3.0");
    EXPECT_EQ(tapTimeText(0.1 + 0.2), "0.30000000000000004");
}

TEST(InspectorBindings, FindTheirElementByIdAndDropWritesOnceItIsGone) {
    InspectionRig r;
    const auto a = titleNamed("A");
    const auto b = titleNamed("B");
    r.m().setTitles({a, b});
    const auto binding = r.in().binding(b.id);
    ASSERT_TRUE(binding);
    EXPECT_FALSE(r.in().binding(ostrel::Uuid::random()));

    // Re-ordered under the binding: still B that is written.
    r.m().setTitles({b, a});
    auto v = binding->get();
    v.text = "B2";
    binding->set(v);
    ASSERT_EQ(r.m().titles().size(), 2u);
    EXPECT_EQ(r.m().titles()[0].text, "B2");
    EXPECT_EQ(r.m().titles()[1].text, "A");

    // Gone: the fallback is read, writes do not bring it back.
    r.m().setTitles({a});
    EXPECT_EQ(binding->get().text, "B");
    v.text = "late";
    binding->set(v);
    ASSERT_EQ(r.m().titles().size(), 1u);
    EXPECT_EQ(r.m().titles()[0].text, "A");

    // Back by undo (same id): read and written again.
    r.m().setTitles({a, b});
    binding->set(v);
    EXPECT_EQ(r.m().titles()[1].text, "late");
}

TEST(InspectorBindings, PushEveryWriteToThePreviewEvenAnEqualOne) {
    InspectionRig r;
    const auto t = titleNamed("Same");
    ostrel::CameraShot shot;
    ostrel::Censor censor;
    r.m().setTitles({t});
    r.m().setShots({shot});
    r.m().setCensors({censor});

    const long titles = r.count("setTitles");
    r.in().binding(t.id)->set(t);
    EXPECT_EQ(r.count("setTitles"), titles + 1);

    const long shots = r.count("setCameraShots");
    auto s = r.in().shotBinding(shot.id);
    s->set(s->get());
    EXPECT_EQ(r.count("setCameraShots"), shots + 1);

    const long censors = r.count("setCensors");
    auto c = r.in().censorBinding(censor.id);
    auto moved = c->get();
    moved.start = 1.5;
    c->set(moved);
    EXPECT_EQ(r.count("setCensors"), censors + 1);
    EXPECT_EQ(r.m().censors()[0].start, 1.5);

    // A censor deleted under its binding: a late write adds nothing back.
    r.m().setCensors({});
    c->set(moved);
    EXPECT_TRUE(r.m().censors().empty());
}

TEST(InspectorBindings, OneDragIsOneUndoStep) {
    InspectionRig r;
    ostrel::CameraShot shot;
    r.m().setShots({shot});
    r.settle();
    const auto steps = r.m().history().size();

    const auto binding = r.in().shotBinding(shot.id);
    for (int i = 1; i <= 10; ++i) {
        auto v = binding->get();
        v.amount = 0.1f * float(i);
        binding->set(v);
        r.clock.advance(0.05);
    }
    r.settle();
    EXPECT_EQ(r.m().history().size(), steps + 1);
    EXPECT_FLOAT_EQ(r.m().shots()[0].amount, 1.0f);
}

TEST(LookApplying, SetsStyleColoursAndModeAndThenMatches) {
    InspectionRig r;
    Look look;
    look.name = "Daylight";
    look.background = ostrel::BackgroundMode::gradient;
    look.colors = {ostrel::Rgb{0.9f, 0.8f, 0.2f}, ostrel::Rgb{0.1f, 0.2f, 0.3f}};
    look.adjust = [](ostrel::Style& s) { s.shadowDistance = 0.33f; };
    EXPECT_FALSE(r.in().isCurrent(look));
    r.in().apply(look);
    EXPECT_EQ(r.m().backgroundMode(), ostrel::BackgroundMode::gradient);
    EXPECT_NEAR(r.m().color1().red, 0.9, 1e-6);
    EXPECT_NEAR(r.m().color2().blue, 0.3, 1e-6);
    EXPECT_FLOAT_EQ(r.m().style().shadowDistance, 0.33f);
    EXPECT_TRUE(r.in().isCurrent(look));

    // An image look brings its picture.
    Look picture = look;
    picture.background = ostrel::BackgroundMode::image;
    picture.backgroundImage = "/pictures/wall.png";
    r.in().apply(picture);
    EXPECT_EQ(r.m().backgroundImage(), std::optional<std::filesystem::path>("/pictures/wall.png"));
    EXPECT_EQ(r.m().backgroundMode(), ostrel::BackgroundMode::image);
}

}  // namespace
}  // namespace nimbalo
