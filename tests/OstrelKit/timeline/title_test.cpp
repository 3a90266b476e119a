// Picture titles and the catalogue of text animations.
#include <gtest/gtest.h>

#include <set>

#include "OstrelKit/timeline/TextAnimCatalogue.h"
#include "OstrelKit/timeline/Title.h"

using namespace ostrel;

TEST(Title, PictureTitlesStartCentredAtAFixedLongerSide) {
    struct Case {
        std::optional<double> aspect;
        float size;
    };
    const Case cases[] = {{1600.0 / 900, 0.225f}, {900.0 / 1600, 0.4f}, {1.0, 0.4f}, {std::nullopt, 0.4f}};
    for (const auto& c : cases) {
        Title t = Title::picture("/p/shot.png", c.aspect);
        EXPECT_NEAR(t.size, c.size, 1e-6);
        EXPECT_TRUE(t.isPicture());
        EXPECT_EQ(t.image, std::filesystem::path("/p/shot.png"));
        EXPECT_EQ(t.text, "");
        EXPECT_EQ(t.y, 0.5f);
        EXPECT_EQ(t.x, 0.5f);
        EXPECT_EQ(t.animIn, TextAnim::fade);
        EXPECT_EQ(t.animOut, TextAnim::fade);
    }
    EXPECT_EQ(Title::pictureSizes, (ClosedRange{0.02, 2}));
    // A size that is not a number resets to the text default, picture or not.
    Title nan = Title::picture("/p/a.png", 1.0);
    nan.size = std::nanf("");
    nan.clampNumbers();
    EXPECT_EQ(nan.size, 0.075f);
}

TEST(TextAnimCatalogue, FortyOneChoicesInTheirGroups) {
    auto choices = TextAnims::choices();
    ASSERT_EQ(choices.size(), 41u);
    EXPECT_EQ(choices[0], (TextAnimChoice{"None", TextAnim::none}));
    std::set<TextAnim> seen;
    for (const auto& c : choices) EXPECT_TRUE(seen.insert(c.anim).second) << c.title;

    struct Group {
        const char* name;
        size_t count;
        bool staggered;
    };
    const Group groups[] = {
        {"Whole Text", 18, false}, {"Emphasis", 2, false}, {"Letters", 13, true}, {"Words", 2, true}, {"Lines", 5, true},
    };
    ASSERT_EQ(TextAnims::groups().size(), std::size(groups));
    size_t at = 1;
    for (size_t g = 0; g < std::size(groups); ++g) {
        const auto& group = TextAnims::groups()[g];
        EXPECT_EQ(group.name, groups[g].name);
        ASSERT_EQ(group.members.size(), groups[g].count) << group.name;
        for (const auto& m : group.members) {
            EXPECT_EQ(choices[at++], m);  // choices follow the groups
            EXPECT_EQ(TextAnims::isStaggered(m.anim), groups[g].staggered) << m.title;
            EXPECT_EQ(TextAnims::title(m.anim), m.title);
            EXPECT_FALSE(TextAnims::isStaggered(TextAnims::wholeEquivalent(m.anim))) << m.title;
            if (!groups[g].staggered) {
                EXPECT_EQ(TextAnims::wholeEquivalent(m.anim), m.anim);
            }
        }
    }
    EXPECT_EQ(TextAnims::groups()[0].members[13].title, "Slide Right");

    struct Stand {
        TextAnim anim;
        const char* title;
        TextAnim whole;
    };
    const Stand stands[] = {
        {TextAnim::none, "None", TextAnim::none},         {TextAnim::popWords, "Pop Words", TextAnim::pop},
        {TextAnim::slideRight, "Slide Right", TextAnim::slideRight},
        {TextAnim::rain, "Rain", TextAnim::descend},      {TextAnim::tumble, "Tumble", TextAnim::pop},
        {TextAnim::weave, "Weave", TextAnim::slide},      {TextAnim::dissolve, "Dissolve", TextAnim::focus},
        {TextAnim::wave, "Wave", TextAnim::rise},         {TextAnim::swoop, "Swoop", TextAnim::swoop},
    };
    for (const auto& s : stands) {
        EXPECT_EQ(TextAnims::title(s.anim), s.title);
        EXPECT_EQ(TextAnims::wholeEquivalent(s.anim), s.whole) << s.title;
    }
}
