// Which key presses count as shortcuts, how they are written, and the keycap
// titles a recording's shortcuts become.
#include <gtest/gtest.h>

#include "OstrelKit/recording/Keystrokes.h"

namespace ostrel {
namespace {

struct PressCase {
    std::optional<std::string> characters;
    uint16_t keyCode;
    bool command, control, option, shift;
    std::optional<std::string> expected;
};

TEST(Keystrokes, ShortcutTextAndWhichPressesCount) {
    const std::optional<std::string> none;
    const PressCase cases[] = {
        {"s", 1, true, false, false, false, "\u2318S"},
        {"s", 1, true, false, false, true, "\u21E7\u2318S"},
        {"s", 1, true, true, true, true, "\u2303\u2325\u21E7\u2318S"},
        {"s", 1, false, true, false, false, "\u2303S"},
        // Option or shift alone never make a shortcut.
        {"e", 14, false, false, true, false, none},
        {"a", 0, false, false, false, true, none},
        // These four stand alone.
        {"\r", 36, false, false, false, false, "\u21A9"},
        {"\x03", 76, false, false, false, false, "\u21A9"},
        {"\x1b", 53, false, false, false, false, "esc"},
        {"\t", 48, false, false, false, false, "\u21E5"},
        // Named keys win over what they type.
        {" ", 49, true, false, false, false, "\u2318Space"},
        {"\xEF\x9C\x88", 96, true, false, false, false, "\u2318F5"},
        {"\u00e9", 14, true, false, false, false, "\u2318\u00C9"},
        // Unnamed keys that type nothing readable.
        {none, 40, true, false, false, false, none},
        {"  ", 40, true, false, false, false, none},
        {"\x01", 40, true, false, false, false, none},
        {"\xEF\x9C\x80", 200, true, false, false, false, none},  // U+F700
        {"\xEF\xA3\xBF", 200, true, false, false, false, none},  // U+F8FF
        {" k ", 40, true, false, false, false, "\u2318K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.keyCode) + " " + c.characters.value_or("<none>"));
        EXPECT_EQ(Keystrokes::shortcut(c.characters, c.keyCode, c.command, c.control, c.option, c.shift), c.expected);
    }
    const RecordedKey press{2.5, 1, "s", true, false, false, false};
    EXPECT_EQ(Keystrokes::keystroke(press), (Keystroke{2.5, "\u2318S"}));
    EXPECT_EQ(Keystrokes::keystroke(RecordedKey{2.5, 1, "s", false, false, false, false}), std::nullopt);
}

std::vector<Keystroke> keysAt(std::initializer_list<double> times) {
    std::vector<Keystroke> out;
    for (double t : times) out.push_back({t, "\u2318S"});
    return out;
}

TEST(Keystrokes, BurstsBecomeOneTitleEach) {
    EXPECT_TRUE(Keystrokes::titles({}).empty());

    // Out of order on purpose: they are sorted first.
    auto titles = Keystrokes::titles({{2.9, "\u2318V"}, {1.5, "\u2318B"}, {1.0, "\u2318A"}, {2.1, "\u2318C"}});
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].text, "\u2318A  \u2318B  \u2318C");
    EXPECT_DOUBLE_EQ(titles[0].start, 0.95);
    EXPECT_DOUBLE_EQ(titles[0].duration, 2.8 - 0.95);  // held until 0.1 s before the next burst
    EXPECT_EQ(titles[1].text, "\u2318V");
    EXPECT_DOUBLE_EQ(titles[1].start, 2.85);
    EXPECT_DOUBLE_EQ(titles[1].duration, 1.2);  // reading time of a short text

    titles = Keystrokes::titles(keysAt({0.02}));
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_DOUBLE_EQ(titles[0].start, 0);
    EXPECT_DOUBLE_EQ(titles[0].duration, 1.2);

    titles = Keystrokes::titles(keysAt({3.0, 3.75}));
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_DOUBLE_EQ(titles[0].start, 2.95);
    EXPECT_NEAR(titles[0].duration, 0.7, 1e-9);

    // A long text reads longer than a second after its last press.
    titles = Keystrokes::titles({{5.0, std::string(40, 'K')}});
    EXPECT_NEAR(titles[0].duration, 40.0 / 15 + 0.5, 1e-9);
}

TEST(Keystrokes, TitlesAreKeycapPillsNearTheBottom) {
    const Title t = Keystrokes::titles(keysAt({1.0})).front();
    EXPECT_EQ(t.font, "SF Pro");
    EXPECT_EQ(t.weight, TitleWeight::semibold);
    EXPECT_FLOAT_EQ(t.size, 0.045f);
    EXPECT_EQ(t.background, TitleBackground::pill);
    EXPECT_EQ(t.backgroundColor, (Rgb{0.08f, 0.08f, 0.10f}));
    EXPECT_FALSE(t.shadow);
    EXPECT_FLOAT_EQ(t.x, 0.5f);
    EXPECT_FLOAT_EQ(t.y, 0.86f);
    EXPECT_EQ(t.animIn, TextAnim::fade);
    EXPECT_EQ(t.animOut, TextAnim::fade);
    // The rest keeps a new title's defaults.
    EXPECT_EQ(t.depth, Title().depth);
    EXPECT_EQ(t.color, Title().color);
}

}  // namespace
}  // namespace ostrel
