#include "OstrelKit/simulator/TakePlanner.h"

#include <gtest/gtest.h>

namespace ostrel {

namespace take_planner_test {

using Element = SimulatorTree::Element;

constexpr uint64_t button = 1, selected = 1 << 3, key = 1 << 5, text = 1 << 6, disabled = 1 << 8,
                   header = 1 << 16, entry = 1 << 18;

Element el(std::optional<std::string> label, uint64_t traits, Rect frame = {0.1, 0.4, 0.3, 0.05}) {
    Element e;
    e.label = std::move(label);
    e.traits = traits;
    e.frame = frame;
    return e;
}

SimulatorTree screen(std::vector<Element> elements, std::string app = "com.example.app") {
    return SimulatorTree{std::move(app), {390, 844}, std::move(elements), 0};
}

// Four tabs across the foot of the screen.
std::vector<Element> tabs() {
    std::vector<Element> out;
    const char* names[] = {"Home", "Search", "Library", "You"};
    for (int i = 0; i < 4; ++i) out.push_back(el(names[i], button, {0.25 * i + 0.05, 0.9, 0.15, 0.06}));
    return out;
}

std::optional<std::string> labelOf(const std::optional<Element>& e) {
    if (!e) return std::nullopt;
    return e->label;
}


TEST(TakePlanner, SafeTextsKeepClearOfMoneyAndHarm) {
    struct Case {
        const char* text;
        bool safe;
    };
    const Case cases[] = {
        {"", true},           {"Next", true},           {"Unsubscribe", true}, {"Get Started", true},
        {"Save", false},      {"Share", false},         {"signOut", false},    {"Restore Purchases", false},
        {"Check-out", false}, {"\u20ac4.99", false},    {"Only 3/month", false}, {"Buy2", false},
        {"SAVE", false},      {"Saved items", true},    {"Learn more ›", false}, {"Terms of Use", false},
    };
    for (const Case& c : cases) EXPECT_EQ(TakePlanner::isSafe(c.text), c.safe) << c.text;
}

TEST(TakePlanner, ScreenJudgementsReadEachLine) {
    struct Case {
        const char* name;
        std::vector<Element> elements;
        bool sells, paywall, storeSheet, failed;
    };
    const Case cases[] = {
        {"a price", {el("Pro", button), el("$4.99", text)}, true, false, false, false},
        {"a trial", {el("Start your free trial", button)}, true, true, false, false},
        {"a subscription value", {el("Plan", text), el("Pro", text)}, false, false, false, false},
        {"sign in with a password", {el("Apple Account", text), el("Password", entry)}, false, false, true, false},
        {"words across two lines", {el("App", text), el("Store", text)}, false, false, false, false},
        {"a typographic apostrophe", {el("We couldn\u2019t load this", text)}, false, false, false, true},
        {"offline", {el("You're offline", text)}, false, false, false, true},
        {"an empty state in the value", {el("No photos", header)}, false, false, false, false},
        {"nothing", {}, false, false, false, false},
    };
    for (const Case& c : cases) {
        const SimulatorTree tree = screen(c.elements);
        EXPECT_EQ(TakePlanner::sells(tree), c.sells) << c.name;
        EXPECT_EQ(TakePlanner::paywall(tree), c.paywall) << c.name;
        EXPECT_EQ(TakePlanner::storeSheet(tree), c.storeSheet) << c.name;
        EXPECT_EQ(TakePlanner::failed(tree), c.failed) << c.name;
    }
    Element empty = el("No photos", header);
    empty.value = "yet";
    EXPECT_TRUE(TakePlanner::failed(screen({empty})));
    empty.traits = text;
    EXPECT_FALSE(TakePlanner::failed(screen({empty})));
}

TEST(TakePlanner, LoadingScreens) {
    struct Case {
        const char* name;
        Element element;
        bool loading;
    };
    const Case cases[] = {
        {"an ellipsis", el("Loading\u2026", text), true},
        {"three dots and blanks", el("Fetching...  ", text), true},
        {"loading first", el("  Loading your library", text), true},
        {"a wide disabled button low down", el("Next", button | disabled, {0.1, 0.8, 0.8, 0.06}), true},
        {"a narrow disabled button", el("Next", button | disabled, {0.1, 0.8, 0.3, 0.06}), false},
        {"a wide disabled button high up", el("Next", button | disabled, {0.1, 0.3, 0.8, 0.06}), false},
        {"a wide enabled button", el("Next", button, {0.1, 0.8, 0.8, 0.06}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(TakePlanner::isLoading(screen({c.element})), c.loading) << c.name;
}

TEST(TakePlanner, SidewaysTextIsTallerThanWide) {
    const Element tall1 = el("Library", text, {0.1, 0.1, 0.05, 0.2});
    const Element tall2 = el("Settings", text, {0.2, 0.1, 0.05, 0.2});
    const Element wide = el("Welcome back", text, {0.1, 0.5, 0.6, 0.05});
    const Element shortLabel = el("Go", text, {0.3, 0.1, 0.05, 0.2});
    EXPECT_TRUE(TakePlanner::isSideways(screen({tall1, tall2, wide})));
    EXPECT_FALSE(TakePlanner::isSideways(screen({tall1, shortLabel, wide})));
    EXPECT_FALSE(TakePlanner::isSideways(screen({tall1, tall2, wide, wide})));
}

TEST(TakePlanner, WallsStopATake) {
    EXPECT_EQ(TakePlanner::wall(screen({}, "com.other"), "com.example.app"), TakePlanner::Wall::notInFront);
    EXPECT_EQ(TakePlanner::wall(screen({el("Your Password", entry)}), "com.example.app"), TakePlanner::Wall::signIn);
    EXPECT_EQ(TakePlanner::wall(screen({el("Sign In", button)}), "com.example.app"), TakePlanner::Wall::signIn);
    std::vector<Element> withTabs = tabs();
    withTabs.push_back(el("Sign In", button));
    EXPECT_EQ(TakePlanner::wall(screen(withTabs), "com.example.app"), std::nullopt);
    EXPECT_EQ(TakePlanner::wall(screen({el("Sign in to sync", button)}), "com.example.app"), std::nullopt);
}

TEST(TakePlanner, TabBarIsOneWideRowOfTwoToSix) {
    std::vector<Element> shuffled = tabs();
    std::swap(shuffled[0], shuffled[3]);
    const auto bar = TakePlanner::tabBar(screen(shuffled));
    ASSERT_EQ(bar.size(), 4u);
    EXPECT_EQ(bar[0].label, "Home");
    EXPECT_EQ(bar[3].label, "You");

    std::vector<Element> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(el("Tab", button, {i / 7.0, 0.9, 0.1, 0.06}));
    EXPECT_TRUE(TakePlanner::tabBar(screen(seven)).empty());
    std::vector<Element> close;
    for (int i = 0; i < 3; ++i) close.push_back(el("Tab", button, {0.3 + 0.15 * i, 0.9, 0.1, 0.06}));
    EXPECT_TRUE(TakePlanner::tabBar(screen(close)).empty());
    std::vector<Element> keys = tabs();
    for (Element& e : keys) e.traits |= key;
    EXPECT_TRUE(TakePlanner::tabBar(screen(keys)).empty());
}

TEST(TakePlanner, OnwardButtonByListOrderThenPrefix) {
    EXPECT_EQ(labelOf(TakePlanner::onwardButton(screen({el("Skip", button), el("Get Started ", button)}))),
              "Get Started ");
    EXPECT_EQ(labelOf(TakePlanner::onwardButton(screen({el("Continue with Email", button)}))), "Continue with Email");
    EXPECT_EQ(TakePlanner::onwardButton(screen({el("Continue with a free trial", button)})), std::nullopt);
    EXPECT_EQ(TakePlanner::onwardButton(screen({el("Continue", button | disabled)})), std::nullopt);
    std::vector<Element> withTabs = tabs();
    withTabs.push_back(el("Continue", button));
    EXPECT_EQ(TakePlanner::onwardButton(screen(withTabs)), std::nullopt);
}

TEST(TakePlanner, AllowButtonNeverAnswersAStoreSheet) {
    EXPECT_EQ(labelOf(TakePlanner::allowButton(screen({el("OK", button), el("Allow", button)}))), "Allow");
    for (const char* line : {"Enter your password", "Payment", "App Store"})
        EXPECT_EQ(TakePlanner::allowButton(screen({el(line, text), el("Allow", button)})), std::nullopt) << line;
}

TEST(TakePlanner, MainButtonPrefersBigLowButtonsAndSkipsFurniture) {
    const Element small = el("Open", button, {0.1, 0.3, 0.2, 0.05});
    const Element wide = el("Create a note", button, {0.1, 0.8, 0.8, 0.06});
    EXPECT_EQ(labelOf(TakePlanner::mainButton(screen({small, wide}), {})), "Create a note");
    EXPECT_EQ(labelOf(TakePlanner::mainButton(screen({small, wide}), {"Create a note"})), "Open");
    for (const char* label : {"Back", "Close", "Menu", "Edit Profile", "Save", "A button with far too many words here"})
        EXPECT_EQ(TakePlanner::mainButton(screen({el(label, button, {0.1, 0.5, 0.8, 0.1})}), {}), std::nullopt)
            << label;
    EXPECT_EQ(labelOf(TakePlanner::mainButton(screen({el("Editor", button)}), {})), "Editor");
    EXPECT_EQ(TakePlanner::mainButton(screen({el("Top", button, {0.1, 0.05, 0.3, 0.05})}), {}), std::nullopt);
    EXPECT_EQ(TakePlanner::mainButton(screen(tabs()), {}), std::nullopt);
}

TEST(TakePlanner, ChoiceIsTheOptionAfterTheSelectedOne) {
    auto row = [](int selectedAt, int count) {
        std::vector<Element> out;
        for (int i = 0; i < count; ++i)
            out.push_back(el("Option " + std::to_string(i), button | (i == selectedAt ? selected : 0),
                             {0.1 + 0.2 * i, 0.3, 0.18, 0.05}));
        return out;
    };
    EXPECT_EQ(labelOf(TakePlanner::choice(screen(row(0, 3)))), "Option 1");
    EXPECT_EQ(labelOf(TakePlanner::choice(screen(row(2, 3)))), "Option 1");
    EXPECT_EQ(TakePlanner::choice(screen(row(0, 1))), std::nullopt);
    std::vector<Element> twoSelected = row(0, 3);
    twoSelected[1].traits |= selected;
    EXPECT_EQ(TakePlanner::choice(screen(twoSelected)), std::nullopt);
    std::vector<Element> column;
    for (int i = 0; i < 3; ++i)
        column.push_back(el("Size " + std::to_string(i), button | (i == 1 ? selected : 0), {0.1, 0.3 + 0.1 * i, 0.8, 0.05}));
    EXPECT_EQ(labelOf(TakePlanner::choice(screen(column))), "Size 2");
}

TEST(TakePlanner, FindNamesAnElementAgain) {
    Element byId = el(std::nullopt, button);
    byId.id = " compose ";
    const SimulatorTree tree = screen({el("Photo", button), el(" Photo\n", text), el("Photos", text), byId});
    EXPECT_EQ(labelOf(TakePlanner::find("Photo", 1, tree)), " Photo\n");
    EXPECT_EQ(labelOf(TakePlanner::find("Photo", 5, tree)), "Photo");
    EXPECT_EQ(labelOf(TakePlanner::find("Photo", -1, tree)), "Photo");
    EXPECT_EQ(TakePlanner::find("compose", 0, tree)->id, " compose ");
    EXPECT_EQ(labelOf(TakePlanner::find("Photos a", 0, tree)), std::nullopt);
    EXPECT_EQ(labelOf(TakePlanner::find("Phot", 0, tree)), "Photo");
}

TEST(TakePlanner, HeadlineAndSameScreen) {
    EXPECT_EQ(TakePlanner::headline(screen({el("Top Header Words", header, {0, 0.02, 1, 0.05}),
                                            el("Inbox", header, {0, 0.2, 1, 0.05}),
                                            el("Your week in review", header, {0, 0.3, 1, 0.05})})),
              "Your week in review");
    EXPECT_EQ(TakePlanner::headline(screen({el("Plain words here", text, {0, 0.3, 1, 0.05})})), std::nullopt);

    auto labelled = [](std::vector<const char*> labels) {
        std::vector<Element> out;
        for (const char* l : labels) out.push_back(el(l, text));
        return screen(out);
    };
    EXPECT_TRUE(TakePlanner::same(screen({el(std::nullopt, button)}), screen({})));
    EXPECT_FALSE(TakePlanner::same(labelled({"A", "B", "C"}), labelled({"A", "B", "D"})));
    EXPECT_TRUE(TakePlanner::same(labelled({"A", "B", "C", "D"}), labelled({"A", "B", "C", "D", "A"})));
    EXPECT_FALSE(TakePlanner::same(labelled({"A"}), labelled({})));
}

}  // namespace take_planner_test

}  // namespace ostrel
