#include "OstrelKit/simulator/SimulatorTree.h"

#include <gtest/gtest.h>

namespace ostrel {

namespace simulator_tree_test {

struct Unreadable {
    const char* name;
    const char* json;
};

TEST(SimulatorTree, BytesThatAreNoTreeGiveNone) {
    const Unreadable cases[] = {
        {"not json", "tree"},
        {"an array", "[]"},
        {"no height", R"({"width": 390, "elements": []})"},
        {"height as text", R"({"width": 390, "height": "844", "elements": []})"},
        {"no elements", R"({"width": 390, "height": 844})"},
        {"elements an object", R"({"width": 390, "height": 844, "elements": {}})"},
        {"a number among the elements", R"({"width": 390, "height": 844, "elements": [{"frame": [0, 0, 1, 1]}, 3]})"},
    };
    for (const auto& c : cases) EXPECT_FALSE(SimulatorTree::read(c.json)) << c.name;
}

TEST(SimulatorTree, MissingTopKeysTakeTheirDefaults) {
    const auto tree = SimulatorTree::read(R"({"width": 390, "height": 844.5, "elements": []})");
    ASSERT_TRUE(tree);
    EXPECT_EQ(*tree, (SimulatorTree{"", {390, 844.5}, {}, 0}));
}

TEST(SimulatorTree, AFaultyElementIsDroppedAlone) {
    const auto tree = SimulatorTree::read(R"({"app": "com.example.notes", "width": 390, "height": 844, "below": 3.9,
        "elements": [
            {"label": "three", "frame": [0, 0, 1]},
            {"label": "text inside", "frame": [0, "0", 1, 1]},
            {"label": 5, "traits": 1, "frame": [0.1, 0.2, 0.3, 0.4]},
            {"label": "", "value": "on", "id": "save", "traits": 9223372036854775809, "frame": [0, 0, 0.5, 0.5]}
        ]})");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->app, "com.example.notes");
    EXPECT_EQ(tree->below, 3);
    ASSERT_EQ(tree->elements.size(), 2u);
    EXPECT_EQ(tree->elements[0], (SimulatorTree::Element{std::nullopt, std::nullopt, std::nullopt, 1, {0.1, 0.2, 0.3, 0.4}}));
    EXPECT_EQ(tree->elements[1].label, "");
    EXPECT_EQ(tree->elements[1].value, "on");
    EXPECT_EQ(tree->elements[1].id, "save");
    EXPECT_EQ(tree->elements[1].traits, (1ull << 63) | 1);
}

TEST(SimulatorTree, OutlandishNumbersSaturate) {
    const auto tree = SimulatorTree::read(R"({"width": 1, "height": 1, "below": 1e300,
        "elements": [{"traits": -4, "frame": [0, 0, 1, 1]}, {"traits": 1e30, "frame": [0, 0, 1, 1]}]})");
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->below, INT64_MAX);
    EXPECT_EQ(tree->elements[0].traits, 0u);
    EXPECT_EQ(tree->elements[1].traits, UINT64_MAX);
}

TEST(SimulatorTree, RoleAndTappabilityFollowTheTraits) {
    struct Case {
        uint64_t traits;
        const char* role;
        bool tappable;
    };
    const Case cases[] = {
        {0x401, "field", true},    {0x40000, "field", true},     {0x21, "key", false},
        {0x101, "button", false},  {0x1, "button", true},        {0x1001, "adjustable", true},
        {0x2, "link", true},       {0x10000, "header", false},   {0x40, "text", false},
        {0x4, "image", false},     {0x8, "element", false},      {0, "element", false},
    };
    for (const Case& c : cases) {
        SimulatorTree::Element e;
        e.traits = c.traits;
        EXPECT_EQ(e.role(), c.role) << std::hex << c.traits;
        EXPECT_EQ(e.isTappable(), c.tappable) << std::hex << c.traits;
    }
}

TEST(SimulatorTree, TraitPropertiesReadOneBitEach) {
    SimulatorTree::Element e;
    e.traits = (1u << 3) | (1u << 16) | (1u << 18);
    EXPECT_TRUE(e.isSelected());
    EXPECT_TRUE(e.isHeader());
    EXPECT_TRUE(e.isTextEntry());
    EXPECT_FALSE(e.isButton() || e.isLink() || e.isImage() || e.isKeyboardKey() || e.isText() || e.isDisabled() ||
                 e.isSearchField() || e.isAdjustable());
}

TEST(SimulatorTree, CenterAndEqualityOfLabels) {
    SimulatorTree::Element absent;
    absent.frame = {0.2, 0.4, 0.2, 0.1};
    EXPECT_DOUBLE_EQ(absent.center().x, 0.3);
    EXPECT_DOUBLE_EQ(absent.center().y, 0.45);
    SimulatorTree::Element empty = absent;
    empty.label = "";
    EXPECT_NE(absent, empty);
}

}  // namespace simulator_tree_test

}  // namespace ostrel
