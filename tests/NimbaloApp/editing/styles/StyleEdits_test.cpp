// Applying a template to a project, the headline's accent, and the style
// clipboard between windows.
#include <gtest/gtest.h>

#include <QImage>

#include "../EditingRig.h"
#include "NimbaloApp/editing/styles/StyleEdits.h"
#include "OstrelKit/platform/Json.h"
#include "support/FakeStyleClipboard.h"
#include "support/FakeTemplateDirector.h"

namespace nimbalo::test {
namespace {

using ostrel::CameraMoveKind;
using ostrel::CameraShot;
using ostrel::Rgb;
using ostrel::Title;

const Template& named(const std::string& name) {
    for (const Template& t : Template::all())
        if (t.name == name) return t;
    throw std::runtime_error("no template " + name);
}

Title textTitle(const std::string& text) {
    Title t;
    t.text = text;
    return t;
}

Title pictureTitle() {
    Title t;
    t.image = "/pictures/logo.png";
    return t;
}

CameraShot turned(CameraMoveKind kind, double start) {
    CameraShot s = CameraShot::make(kind, start, 2);
    auto key = ostrel::CameraKeyframe::make(0);
    key.yaw = 20;
    key.pitch = 8;
    key.roll = 3;
    s.keys = {key};
    return s;
}

struct StyleRig : EditingRig {
    fakes::FakeStyleClipboard clipboard;
    fakes::FakeTemplateDirector director;
    AccentCache accents;
    StyleRig() {
        styles().ports.clipboard = &clipboard;
        styles().ports.director = &director;
        styles().accents = &accents;
    }
    StyleEdits& styles() { return f().styles; }
    std::optional<std::string> notice() { return m().window().timelineNotice(); }
};

// ---- applying a template

TEST(TemplateApply, HeadlineWritesSelectsAndOpensTheHeadlineOnlyTheFirstTime) {
    StyleRig r;
    r.styles().apply(named("Headline"));
    const auto titles = r.m().titles();
    ASSERT_EQ(titles.size(), 2u);  // the headline and its ending copy (L = 30)
    EXPECT_EQ(r.m().motion(), ostrel::MotionPreset::tiltPop);
    EXPECT_EQ(r.m().selection(), Selection::title(titles[0].id));
    EXPECT_EQ(r.m().window().editingTitle(), titles[0].id);

    r.m().window().setEditingTitle(std::nullopt);
    r.m().select(std::nullopt);
    r.styles().apply(named("Headline"));
    EXPECT_EQ(r.m().titles().size(), 2u);  // still one ending copy
    EXPECT_EQ(r.m().selection(), Selection::title(r.m().titles()[0].id));
    EXPECT_FALSE(r.m().window().editingTitle());
}

TEST(TemplateApply, TheSelectedTitleIsTheFirstTextTitleNeverAPicture) {
    StyleRig r;
    const Title picture = pictureTitle();
    r.m().setTitles({picture, textTitle("Ship it faster")});
    r.styles().apply(named("Feature"));
    const auto titles = r.m().titles();
    ASSERT_GE(titles.size(), 3u);
    EXPECT_EQ(titles[0].id, picture.id);
    EXPECT_EQ(titles[1].text, "Ship it faster");
    EXPECT_EQ(r.m().selection(), Selection::title(titles[1].id));
}

TEST(TemplateApply, CardsComeOnlyWithLaunchAndANameButNeverReplaceOne) {
    StyleRig r;
    auto cards = r.m().cards();
    cards.intro = cards.outro = true;
    r.m().setCards(cards);
    r.styles().apply(named("Showcase"), "Acme");
    EXPECT_FALSE(r.m().cards().intro);
    EXPECT_FALSE(r.m().cards().outro);
    EXPECT_EQ(r.m().cards().name, "");

    r.styles().apply(named("Launch"), "   \n");
    EXPECT_FALSE(r.m().cards().intro);

    r.styles().apply(named("Launch"), "Acme ");
    EXPECT_EQ(r.m().cards().name, "Acme");
    EXPECT_TRUE(r.m().cards().intro);
    EXPECT_TRUE(r.m().cards().outro);
    EXPECT_EQ(r.m().cards().background, ostrel::CardBackground::scene);

    r.styles().apply(named("Launch"), "Other");
    EXPECT_EQ(r.m().cards().name, "Acme");
}

TEST(TemplateApply, ClearsTheExitAndIsOneUndoStep) {
    StyleRig r;
    r.m().setTitles({textTitle("Before")});
    r.m().setShots({turned(CameraMoveKind::orbit, 1)});
    r.m().setExit(ostrel::TransitionKind::drop, false);
    r.settle();
    const auto before = r.m().snapshot();
    const auto steps = r.m().historyIndex();

    r.styles().apply(named("Launch"), "Acme");
    r.settle();
    EXPECT_FALSE(r.m().exitMove());
    EXPECT_NE(r.m().snapshot(), before);
    EXPECT_EQ(r.m().historyIndex(), steps + 1);

    r.m().undo();
    EXPECT_EQ(r.m().snapshot(), before);
}

TEST(TemplateApply, WithoutARecordingOnlyShapeLookMotionAndStyleChange) {
    ModelRig r(false);
    r.m().setTitles({textTitle("Kept")});
    r.m().setShots({turned(CameraMoveKind::orbit, 1)});
    auto cards = r.m().cards();
    cards.intro = true;
    r.m().setCards(cards);
    const auto titles = r.m().titles();
    const auto shots = r.m().shots();

    r.f().styles.apply(named("Vertical"));
    EXPECT_EQ(r.m().aspect(), ostrel::OutputAspect::portrait);
    EXPECT_EQ(r.m().motion(), ostrel::MotionPreset::tiltPop);
    EXPECT_EQ(r.m().style().bgMotion, ostrel::BackgroundMotion::aurora);
    EXPECT_EQ(r.m().titles(), titles);
    EXPECT_EQ(r.m().shots(), shots);
    EXPECT_TRUE(r.m().cards().intro);
}

TEST(TemplateApply, HeadlinesDropCameraShotsAndStraightSquaresWhatIsLeft) {
    struct Case {
        const char* name;
        size_t shotsLeft;
    };
    for (const Case c : {Case{"Headline", 1}, Case{"Vertical", 1}, Case{"Showcase", 3}, Case{"Stage", 3},
                         Case{"Straight", 2}}) {
        SCOPED_TRACE(c.name);
        StyleRig r;
        CameraShot device = turned(CameraMoveKind::keyframes, 0);
        device.target = ostrel::ShotTarget::device;
        r.m().setShots({device, turned(CameraMoveKind::orbit, 3), turned(CameraMoveKind::pushIn, 6)});
        r.styles().apply(named(c.name));
        const auto shots = r.m().shots();
        ASSERT_EQ(shots.size(), c.shotsLeft);
        EXPECT_TRUE(shots[0].isDevice());
        if (std::string(c.name) == "Straight") {
            EXPECT_EQ(shots[1].kind, CameraMoveKind::pushIn);
            for (const auto& s : shots)
                for (const auto& k : s.keys) EXPECT_TRUE(k.yaw == 0 && k.pitch == 0 && k.roll == 0);
        }
    }
}

TEST(TemplateApply, ADeskOverDirectedShotsDirectsAgainAndLaysOutExtraDevices) {
    StyleRig r;
    std::vector<ostrel::MultiDeviceLayout> laidOut;
    r.styles().ports.layOut = [&](ostrel::MultiDeviceLayout l) { laidOut.push_back(l); };
    const CameraShot old = turned(CameraMoveKind::pushIn, 2);
    r.m().setShots({old});
    r.m().select(Selection::shot(old.id));
    r.director.moves = true;

    r.styles().apply(named("Epic Concrete"));
    EXPECT_EQ(r.director.directed, 1);
    EXPECT_FALSE(r.m().selection());
    EXPECT_EQ(r.m().shots().size(), 5u);  // the choreography replaced the camera shot
    EXPECT_TRUE(laidOut.empty());         // not the ecosystem desk

    ostrel::DeviceTrack extra;
    extra.name = "Phone";
    extra.url = "/clips/phone.mov";
    r.m().setExtraTracks({extra});
    r.director.moves = false;
    r.styles().apply(named("Ecosystem Desk"));
    EXPECT_EQ(r.director.directed, 1);
    EXPECT_EQ(laidOut, std::vector{ostrel::MultiDeviceLayout::ecosystemDesk});
}

TEST(TemplateApply, DeviceIsWide) {
    using ostrel::DeviceSize;
    struct Case {
        DeviceSize body;
        bool screenOnly;
        double w, h;
        bool wide;
    };
    for (const Case c : {Case{DeviceSize::laptop, false, 1170, 2532, true},
                         Case{DeviceSize::monitor, true, 1170, 2532, false},
                         Case{DeviceSize::pro, true, 2532, 1170, true},
                         Case{DeviceSize::pro, false, 2532, 1170, false},
                         Case{DeviceSize::pro, false, 2880, 1800, true},
                         Case{DeviceSize::pro, false, 1170, 2532, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.body) << " " << c.screenOnly << " " << c.w << "x" << c.h);
        StyleRig r;
        auto style = r.m().style();
        style.deviceSize = c.body;
        style.screenOnly = c.screenOnly;
        r.m().setStyle(style);
        r.preview->videoSizeValue = ostrel::Size{c.w, c.h};
        EXPECT_EQ(r.styles().deviceIsWide(), c.wide);
    }
}

// ---- accents

QImage filled(QColor colour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

TEST(TemplateAccent, TheRecordingsAccentIsWorkedOutOncePerRecording) {
    StyleRig r;
    EXPECT_FALSE(r.styles().recordingAccent());  // no poster yet
    EXPECT_EQ(r.accents.size(), 0u);

    r.preview->posterValue = filled(QColor(230, 40, 40));
    const auto first = r.styles().recordingAccent();
    EXPECT_EQ(r.accents.size(), 1u);
    r.preview->posterValue = filled(QColor(40, 200, 60));
    EXPECT_EQ(r.styles().recordingAccent(), first);
}

TEST(TemplateAccent, AHeadlineTakesOnlyAnAccentThatStandsOut) {
    StyleRig r;
    const Rgb navy{0.05f, 0.07f, 0.25f};
    r.preview->posterValue = filled(QColor(20, 20, 60));
    r.accents.store("/clips/Take 3.mov", navy);
    r.preview->paletteValue = {Rgb{0.05f, 0.05f, 0.1f}, Rgb{0.1f, 0.1f, 0.15f}};
    EXPECT_FALSE(r.styles().headlineAccent());  // dark on dark
    r.preview->paletteValue = {Rgb{0.95f, 0.95f, 0.9f}, Rgb{1, 1, 1}};
    EXPECT_EQ(r.styles().headlineAccent(), navy);

    // A brand of its own: its accent, against the project's own colours.
    ostrel::BrandKit kit;
    kit.name = "Acme";
    kit.accent = Rgb{1, 0.85f, 0.2f};
    r.styles().ports.brandKit = [kit] { return kit; };
    r.m().setBackgroundMode(ostrel::BackgroundMode::solid);
    r.m().setColor1(ModelColor{0.05, 0.05, 0.1, 1});
    r.m().setColor2(ModelColor{0.1, 0.1, 0.2, 1});
    EXPECT_EQ(r.styles().headlineAccent(), kit.accent);
    r.m().setColor2(ModelColor{0.95, 0.95, 0.95, 1});
    EXPECT_FALSE(r.styles().headlineAccent());
}

TEST(TemplateAccent, ANearWhiteHeadlineTakesTheAccentAsItsGradient) {
    StyleRig r;
    const Rgb red{0.9f, 0.15f, 0.15f};
    r.preview->posterValue = filled(QColor(230, 40, 40));
    r.accents.store("/clips/Take 3.mov", red);
    r.preview->paletteValue = {Rgb{0.02f, 0.02f, 0.05f}};
    Title white = textTitle("Ship it");
    white.color = Rgb{1, 1, 1};
    r.m().setTitles({white});
    r.styles().apply(named("Headline"));
    EXPECT_TRUE(r.m().titles()[0].gradient);
    EXPECT_EQ(r.m().titles()[0].color2, red);
}

// ---- the style clipboard

TEST(StyleClipboard, ATitlesStyleTravelsToAnotherWindowWithAllItsFields) {
    StyleRig from;
    Title source = textTitle("Source");
    source.font = "Georgia";
    source.weight = ostrel::TitleWeight::heavy;
    source.size = 0.11f;
    source.italic = true;
    source.align = ostrel::TitleAlign::right;
    source.shadowX = 0.2f;
    source.animIn = ostrel::TextAnim::typewriter;
    from.m().setTitles({source});
    from.m().select(Selection::title(source.id));
    from.styles().copyStyle();

    ASSERT_EQ(from.clipboard.items.size(), 1u);
    const std::string& bytes = from.clipboard.items.at(StyleTypes::titleStyle);
    const auto parsed = ostrel::json::parse(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->size(), 24u);
    EXPECT_EQ(bytes.find("null"), std::string::npos);

    StyleRig to;
    to.clipboard.items = from.clipboard.items;
    Title target = textTitle("Target");
    target.x = 0.3f;
    target.start = 4;
    to.m().setTitles({target});
    to.m().select(Selection::title(target.id));
    to.settle();
    const auto steps = to.m().historyIndex();
    to.styles().pasteStyle(false);
    to.settle();
    EXPECT_EQ(to.m().historyIndex(), steps + 1);
    const Title got = to.m().titles()[0];
    EXPECT_EQ(TitleStyle(got), TitleStyle(source));
    EXPECT_EQ(got.text, "Target");
    EXPECT_EQ(got.x, 0.3f);
    EXPECT_EQ(got.start, 4);
    EXPECT_EQ(to.beeper.beeps, 0);
}

TEST(StyleClipboard, PastingTheWrongThingBeepsAndSaysWhy) {
    StyleRig r;
    const Title title = textTitle("Title");
    r.m().setTitles({title});
    r.settle();
    const auto steps = r.m().historyIndex();

    r.styles().copyStyle();  // no title selected: the look
    ASSERT_TRUE(r.clipboard.items.contains(StyleTypes::look));
    r.m().select(Selection::title(title.id));
    r.styles().pasteStyle(false);
    EXPECT_EQ(r.beeper.beeps, 1);
    EXPECT_EQ(r.notice(), StyleEdits::lookNotTitleStyle);
    r.styles().pasteStyle(true);
    EXPECT_EQ(r.beeper.beeps, 2);
    EXPECT_EQ(r.notice(), StyleEdits::lookNotForTitles);

    r.clipboard.items = {{"text/plain", "hello"}};
    r.styles().pasteStyle(false);
    EXPECT_EQ(r.beeper.beeps, 3);
    EXPECT_EQ(r.notice(), StyleEdits::noTitleStyle);
    r.clipboard.items = {{StyleTypes::titleStyle, "{\"font\": \"SF Pro\"}"}};  // unreadable
    r.styles().pasteStyle(false);
    EXPECT_EQ(r.notice(), StyleEdits::noTitleStyle);

    r.settle();
    EXPECT_EQ(r.m().historyIndex(), steps);
    EXPECT_EQ(r.m().titles()[0], title);
}

TEST(StyleClipboard, PasteToAllLeavesPicturesAloneAndBeepsWhenOnlyPicturesAreThere) {
    StyleRig r;
    Title bold = textTitle("Bold");
    bold.weight = ostrel::TitleWeight::heavy;
    bold.color = Rgb{1, 0, 0};
    r.clipboard.replace(StyleTypes::titleStyle, *ostrel::json::dump(toJson(TitleStyle(bold))));
    const Title picture = pictureTitle();
    r.m().setTitles({picture, textTitle("One"), textTitle("Two")});
    r.styles().pasteStyle(true);
    const auto titles = r.m().titles();
    EXPECT_EQ(titles[0], picture);
    EXPECT_EQ(titles[1].weight, ostrel::TitleWeight::heavy);
    EXPECT_EQ(titles[2].color, bold.color);
    EXPECT_EQ(r.beeper.beeps, 0);

    r.m().setTitles({picture});
    r.settle();
    const auto steps = r.m().historyIndex();
    r.styles().pasteStyle(true);
    EXPECT_EQ(r.beeper.beeps, 1);
    r.settle();
    EXPECT_EQ(r.m().historyIndex(), steps);
}

TEST(StyleClipboard, APastedLookKeepsTheMotionDelayAndClearsThePicture) {
    StyleRig from;
    auto style = from.m().style();
    style.motionDelay = 1.5f;
    style.deviceSize = ostrel::DeviceSize::laptop;
    from.m().setStyle(style);
    from.m().setBackgroundMode(ostrel::BackgroundMode::solid);
    from.m().setColor1(ModelColor{0.25, 0.5, 0.75, 1});
    from.m().setMotion(ostrel::MotionPreset::float_);
    from.styles().copyStyle();

    StyleRig to;
    to.clipboard.items = from.clipboard.items;
    to.m().setBackgroundImage(std::filesystem::path("/pictures/wall.png"));
    const float delay = to.m().style().motionDelay;
    to.styles().pasteStyle(false);
    EXPECT_EQ(to.m().style().deviceSize, ostrel::DeviceSize::laptop);
    EXPECT_EQ(to.m().style().motionDelay, delay);
    EXPECT_EQ(to.m().backgroundMode(), ostrel::BackgroundMode::solid);
    EXPECT_EQ(to.m().color1(), (ModelColor{0.25, 0.5, 0.75, 1}));
    EXPECT_FALSE(to.m().backgroundImage());
    EXPECT_EQ(to.m().motion(), ostrel::MotionPreset::float_);
    EXPECT_EQ(to.beeper.beeps, 0);
}

TEST(StyleClipboard, WithoutARecordingNothingIsCopiedAndALookOnlyBeeps) {
    StyleRig from;
    from.styles().copyStyle();
    const auto look = from.clipboard.items;

    ModelRig bare(false);
    CountingBeeper beeper;
    fakes::FakeStyleClipboard clipboard;
    clipboard.items = {{"text/plain", "kept"}};
    bare.m().setBeeper(&beeper);
    bare.f().styles.ports.clipboard = &clipboard;
    bare.f().styles.copyStyle();
    EXPECT_EQ(clipboard.copies, 0);
    clipboard.items = look;
    const auto style = bare.m().style();
    bare.f().styles.pasteStyle(false);
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(bare.m().style(), style);
}

TEST(StyleClipboard, ATitleThatCannotBeWrittenCopiesTheLookInstead) {
    StyleRig r;
    Title broken = textTitle("Broken");
    broken.shadowBlur = std::numeric_limits<float>::infinity();
    r.m().setTitles({broken});
    r.m().select(Selection::title(broken.id));
    r.styles().copyStyle();
    EXPECT_TRUE(r.clipboard.items.contains(StyleTypes::look));
    EXPECT_EQ(r.clipboard.items.size(), 1u);
}

}  // namespace
}  // namespace nimbalo::test
