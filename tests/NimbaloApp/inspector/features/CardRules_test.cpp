// The card views' rules without their widgets: the focus on a card just
// switched on, the hint, the feature lines, the custom colours, the "Logo
// arrives" choices and which changes bring a card into view.
#include <gtest/gtest.h>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/editing/cards/CardEdits.h"
#include "NimbaloApp/inspector/features/CardRules.h"

namespace nimbalo {
namespace card_rules_test {

using ostrel::CardKind;
using ostrel::CardSettings;
using namespace cardrules;

TEST(CardRules, TheFocusGoesToTheFirstFieldWithNoCharacters) {
    struct Case {
        const char* what;
        CardKind kind;
        std::string name, tagline, outroTagline;
        std::optional<WordsField> focus;
    };
    const std::vector<Case> cases{
        {"a new project's intro", CardKind::intro, "", "", "", WordsField::name},
        {"a name but no line", CardKind::intro, "Launch", "", "", WordsField::line},
        {"a name of spaces counts as written", CardKind::intro, "  ", "", "", WordsField::line},
        {"both written", CardKind::intro, "Launch", "Fast", "", std::nullopt},
        {"the outro with only the intro's name", CardKind::outro, "Launch", "Fast", "", WordsField::line},
        {"the outro with nothing", CardKind::outro, "", "", "Get it", WordsField::name},
    };
    for (const auto& c : cases) {
        CardSettings cards;
        cards.name = c.name;
        cards.tagline = c.tagline;
        cards.outroTagline = c.outroTagline;
        EXPECT_EQ(firstEmpty(cards, c.kind), c.focus) << c.what;
    }
}

TEST(CardRules, TheFocusRequestIsTakenOnceAndOnlyByItsCard) {
    test::ModelRig r;
    setCard(r.m(), CardKind::outro, true);
    EXPECT_FALSE(takeFocus(r.m(), CardKind::intro));
    EXPECT_EQ(r.m().window().cardToFocus(), CardKind::outro);  // still waiting for the outro's fields
    EXPECT_EQ(takeFocus(r.m(), CardKind::outro), WordsField::name);
    EXPECT_FALSE(r.m().window().cardToFocus());
    EXPECT_FALSE(takeFocus(r.m(), CardKind::outro));
}

TEST(CardRules, WordsTexts) {
    EXPECT_EQ(hint(ostrel::CardStyle::title, CardKind::intro), "Type a name or choose a logo to show the intro.");
    EXPECT_EQ(hint(ostrel::CardStyle::endCard, CardKind::outro), "Type a name or choose a logo to show the outro.");
    EXPECT_EQ(hint(ostrel::CardStyle::stat, CardKind::outro), "Type a number to show the outro.");
    EXPECT_EQ(hint(ostrel::CardStyle::features, CardKind::intro), "Type a feature to show the intro.");
    CardSettings cards;
    EXPECT_EQ(namePrompt(cards, CardKind::outro), "App name");
    cards.name = "Launch";
    EXPECT_EQ(namePrompt(cards, CardKind::outro), "Launch");
    EXPECT_EQ(namePrompt(cards, CardKind::intro), "App name");
}

TEST(CardRules, FeatureLinesPadBeforeAndTrimAfter) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(withFeatureLine({}, 2, "Fast"), (Lines{"", "", "Fast"}));
    EXPECT_EQ(withFeatureLine({"", "", "Fast"}, 2, ""), Lines{});
    EXPECT_EQ(withFeatureLine({"One", "Two"}, 0, ""), (Lines{"", "Two"}));
    // A fifth entry set by an agent stays through edits of the first four.
    EXPECT_EQ(withFeatureLine({"a", "b", "c", "", "e"}, 3, ""), (Lines{"a", "b", "c", "", "e"}));
    EXPECT_EQ(withFeatureLine({"a", "b", "c", "d", "e"}, 1, "B"), (Lines{"a", "B", "c", "d", "e"}));
    EXPECT_EQ(featureLine({"a"}, 3), "");
}

TEST(CardRules, AFeatureFieldWritesTheListAndShowsTheCard) {
    test::ModelRig r;
    auto cards = r.m().cards();
    cards.intro = true;
    cards.introStyle = ostrel::CardStyle::features;
    r.m().setCards(cards);
    r.preview->cardTimingValue = ostrel::CardTiming(10, 2.5, 0);
    r.preview->playing = true;
    const auto third = featureField(r.m(), CardKind::intro, 2);
    third.set("Fast");
    EXPECT_EQ(r.m().cards().features, (std::vector<std::string>{"", "", "Fast"}));
    EXPECT_EQ(third.get(), "Fast");
    EXPECT_FALSE(r.preview->isPlaying());
    EXPECT_EQ(r.preview->seeks.size(), 1u);
    third.set("");
    EXPECT_TRUE(r.m().cards().features.empty());
}

TEST(CardRules, CustomColoursComeFromATwoColourPaletteElseTheDefault) {
    const ostrel::Rgb a{0.1f, 0.2f, 0.3f}, b{0.4f, 0.5f, 0.6f}, c{0.7f, 0.8f, 0.9f};
    const ostrel::CardColors fallback{{0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}};
    for (const auto& palette : std::vector<std::vector<ostrel::Rgb>>{{}, {a}, {a, b, c}}) {
        test::ModelRig r;
        r.preview->paletteValue = palette;
        const auto custom = customSwitch(r.m());
        custom.set(true);
        EXPECT_EQ(r.m().cards().colors, fallback) << palette.size();
    }
    test::ModelRig r;
    r.preview->paletteValue = {a, b};
    const auto custom = customSwitch(r.m());
    EXPECT_FALSE(custom.get());
    custom.set(true);
    EXPECT_EQ(r.m().cards().colors, (ostrel::CardColors{a, b}));
    EXPECT_TRUE(custom.get());
    custom.set(false);  // back to the video's colours
    EXPECT_FALSE(r.m().cards().colors);
}

TEST(CardRules, LogoArrivalsAreToldApartByLabel) {
    using ostrel::TextAnim;
    const std::vector<std::pair<std::string, TextAnim>> want{
        {"Pop", TextAnim::pop},     {"Rise", TextAnim::rise}, {"Fade", TextAnim::fade},   {"Orbit", TextAnim::orbit},
        {"Swoop", TextAnim::swoop}, {"Zoom", TextAnim::zoom}, {"Twist", TextAnim::swing},
    };
    const auto& items = logoArrivals();
    ASSERT_EQ(items.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(items[i].title, want[i].first);
        EXPECT_EQ(items[i].value, want[i].second);
    }
}

// An outro that shows over a 10 s recording, paused in the content.
struct Looking : test::ModelRig {
    std::shared_ptr<void> look = followLook(m());
    Looking() {
        auto cards = m().cards();
        cards.name = "Launch";
        cards.intro = cards.outro = true;
        m().setCards(cards);
        preview->cardTimingValue = cards.timing(10);
        preview->timeValue = 4;
        m().select(Selection::cardOf(CardKind::outro));
        preview->seeks.clear();
    }
    void change(const std::function<void(CardSettings&)>& edit) {
        auto cards = m().cards();
        edit(cards);
        m().setCards(cards);
    }
};

TEST(CardRules, AFontChangeBringsTheSelectedOutroIntoViewABehindChangeDoesNot) {
    Looking r;
    r.change([](auto& c) { c.background = ostrel::CardBackground::scene; });
    r.change([](auto& c) { c.logoAnim = ostrel::TextAnim::zoom; });
    EXPECT_TRUE(r.preview->seeks.empty());
    r.change([](auto& c) { c.font = "Avenir"; });
    ASSERT_EQ(r.preview->seeks.size(), 1u);
    EXPECT_EQ(r.preview->card(r.preview->time()), CardKind::outro);
    // Once the handle goes, nothing follows.
    r.look.reset();
    r.preview->timeValue = 4;
    r.change([](auto& c) { c.textScale = 1.2f; });
    EXPECT_EQ(r.preview->seeks.size(), 1u);
}

TEST(CardRules, WordsFollowOnlyTheirOwnCard) {
    Looking r;
    r.look.reset();
    const auto words = followWords(r.m(), CardKind::intro);
    r.change([](auto& c) { c.outroTagline = "Get it"; });
    EXPECT_TRUE(r.preview->seeks.empty());
    r.change([](auto& c) { c.tagline = "Fast"; });
    ASSERT_EQ(r.preview->seeks.size(), 1u);
    EXPECT_EQ(r.preview->card(r.preview->time()), CardKind::intro);
}

TEST(CardRules, TypingANameThenPausingIsOneIntroAndOutroStep) {
    test::ModelRig r;
    r.settle();
    const size_t before = r.m().history().size();
    const auto name = cardrules::name(r.m(), CardKind::intro);
    for (const char* typed : {"L", "La", "Launch"}) {
        name.set(typed);
        r.clock.advance(0.1);
    }
    r.clock.advance(0.5);
    EXPECT_EQ(r.m().history().size(), before + 1);
    EXPECT_EQ(r.m().undoTitle(), "Undo Intro & Outro");
    EXPECT_EQ(r.m().cards().name, "Launch");
}

}  // namespace card_rules_test
}  // namespace nimbalo
