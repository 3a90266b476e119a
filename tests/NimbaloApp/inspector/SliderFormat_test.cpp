// Slider formats: every display, edit and parse rule with the worked
// examples, the same under a comma-decimal locale, and nothing non-finite
// leaving a control's clamp.
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/inspector/SliderFormat.h"

namespace nimbalo {
namespace {

using Fmt = SliderFormat;

struct FormatShown {
    Fmt format;
    float value;
    const char* text;
};

const std::vector<FormatShown>& formatShownCases() {
    static const std::vector<FormatShown> cases = {
        {Fmt::percent, 0.3f, "30%"},        {Fmt::percent, 0.125f, "13%"},       {Fmt::percent, -0.125f, "-13%"},
        {Fmt::percent, 1, "100%"},          {Fmt::degrees, 44.6f, "45\u00b0"},   {Fmt::degrees, -0.4f, "0\u00b0"},
        {Fmt::degrees, -0.5f, "-1\u00b0"},  {Fmt::degrees, 12.5f, "13\u00b0"},   {Fmt::multiplier, 1.5f, "1.5\u00d7"},
        {Fmt::multiplier, 0.75f, "0.75\u00d7"}, {Fmt::multiplier, 1.004f, "1.0\u00d7"}, {Fmt::multiplier, 1.006f, "1.01\u00d7"},
        {Fmt::multiplier, 1, "1.0\u00d7"},  {Fmt::multiplier, 1.25f, "1.25\u00d7"}, {Fmt::multiplier, 0.1f, "0.1\u00d7"},
        {Fmt::bounce, 0.19f, "None"},       {Fmt::bounce, 0.2f, "Low"},          {Fmt::bounce, 0.4f, "Normal"},
        {Fmt::bounce, 0.5f, "Normal"},      {Fmt::bounce, 0.6f, "Normal"},       {Fmt::bounce, 0.61f, "High"},
        {Fmt::bounce, 0.8f, "Max"},         {Fmt::bounce, 1, "Max"},             {Fmt::seconds, 0, "0.0 s"},
        {Fmt::seconds, 2.5f, "2.5 s"},      {Fmt::millimetres, 35, "35 mm"},     {Fmt::points, 0.05f, "54 pt"},
        {Fmt::points, 1, "1080 pt"},
    };
    return cases;
}

struct FormatEdited {
    Fmt format;
    float value;
    const char* text;
};

const std::vector<FormatEdited>& formatEditCases() {
    static const std::vector<FormatEdited> cases = {
        {Fmt::percent, 0.3f, "30"},     {Fmt::degrees, 44.6f, "45"}, {Fmt::multiplier, 1.5f, "1.50"},
        {Fmt::multiplier, 1, "1.00"},   {Fmt::bounce, 0.5f, ""},     {Fmt::seconds, 2.5f, "2.50"},
        {Fmt::seconds, 0.5f, "0.50"},   {Fmt::millimetres, 35, "35"}, {Fmt::points, 0.05f, "54"},
    };
    return cases;
}

struct FormatTyped {
    Fmt format;
    const char* typed;
    std::optional<float> value;
};

const std::vector<FormatTyped>& formatParseCases() {
    static const std::vector<FormatTyped> cases = {
        {Fmt::percent, "45 %", 0.45f},
        {Fmt::percent, "50", 0.5f},
        {Fmt::percent, "150%", 1.5f},
        {Fmt::percent, "\u221212", -0.12f},
        {Fmt::degrees, "\u221230\u00b0", -30.0f},
        {Fmt::multiplier, "1,25\u00d7", 1.25f},
        {Fmt::seconds, "2.5 s", 2.5f},
        {Fmt::millimetres, "50mm", 50.0f},
        {Fmt::points, "540 pt", 0.5f},
        {Fmt::points, "108", 0.1f},
        {Fmt::degrees, "1e3", 13.0f},
        {Fmt::degrees, "+5", 5.0f},
        {Fmt::degrees, "  7  ", 7.0f},
        {Fmt::degrees, ".5", 0.5f},
        {Fmt::degrees, "5.", 5.0f},
        {Fmt::degrees, "1.000,5", std::nullopt},
        {Fmt::degrees, "", std::nullopt},
        {Fmt::degrees, "abc", std::nullopt},
        {Fmt::degrees, "5-", std::nullopt},
        {Fmt::degrees, ".", std::nullopt},
        {Fmt::degrees, "-", std::nullopt},
        {Fmt::degrees, "1.2.3", std::nullopt},
        {Fmt::bounce, "0.5", std::nullopt},
        {Fmt::bounce, "Normal", std::nullopt},
    };
    return cases;
}

void expectEveryFormatRule() {
    for (const auto& c : formatShownCases()) {
        EXPECT_EQ(text(c.format, c.value), c.text) << "value " << c.value << ", format " << int(c.format);
    }
    for (const auto& c : formatEditCases()) {
        EXPECT_EQ(editText(c.format, c.value), c.text) << "value " << c.value << ", format " << int(c.format);
    }
    for (const auto& c : formatParseCases()) {
        const auto got = parse(c.format, c.typed);
        ASSERT_EQ(got.has_value(), c.value.has_value()) << "\"" << c.typed << "\"";
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.value) << "\"" << c.typed << "\"";
        }
    }
}

TEST(SliderFormat, ShowsEditsAndReadsEveryCaseAsTheTableSays) { expectEveryFormatRule(); }

// A comma-decimal locale in every place one can be set: the C library's (when
// the machine has it), the C++ library's and Qt's.
class CommaDecimalPunct : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(SliderFormat, GivesTheSameResultsUnderAGermanLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const std::locale cppBefore;
    const QLocale qtBefore;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        if (std::setlocale(LC_ALL, name)) break;
    }
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimalPunct));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    expectEveryFormatRule();

    QLocale::setDefault(qtBefore);
    std::locale::global(cppBefore);
    std::setlocale(LC_ALL, before.c_str());
}

TEST(SliderFormat, ValuesThatCannotBeShownShowADash) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (Fmt f : {Fmt::percent, Fmt::degrees, Fmt::multiplier, Fmt::bounce, Fmt::seconds, Fmt::millimetres, Fmt::points}) {
        EXPECT_EQ(text(f, nan), "\u2013") << int(f);
        EXPECT_EQ(text(f, -inf), "\u2013") << int(f);
    }
    EXPECT_EQ(text(Fmt::degrees, 1e30f), "\u2013");
    EXPECT_EQ(editText(Fmt::percent, inf), "\u2013");
    EXPECT_EQ(titlePoints(0.05f), "54 pt");
}

TEST(SliderFormat, AnOverflowingTypedNumberEndsAtTheRangesEndAfterTheClamp) {
    const std::string huge(60, '9');
    const ValueRange range{0, 1};
    const auto up = parse(Fmt::degrees, huge);
    ASSERT_TRUE(up);
    EXPECT_TRUE(std::isinf(*up));
    EXPECT_EQ(range.clamp(*up), 1.0f);
    const auto down = parse(Fmt::percent, "-" + huge);
    ASSERT_TRUE(down);
    EXPECT_EQ(range.clamp(*down), 0.0f);
    // A tiny number reads as zero, never as an error.
    EXPECT_EQ(parse(Fmt::degrees, "0." + std::string(60, '0') + "1"), 0.0f);
}

TEST(ValueRange, ClampsBelowThenAboveAndSendsNaNToTheLowerEnd) {
    const ValueRange r{0.05f, 1};
    EXPECT_EQ(r.clamp(-3), 0.05f);
    EXPECT_EQ(r.clamp(2), 1.0f);
    EXPECT_EQ(r.clamp(0.5f), 0.5f);
    EXPECT_EQ(r.clamp(std::numeric_limits<float>::quiet_NaN()), 0.05f);
    // An inverted range ends at its upper bound, as the rule is written.
    EXPECT_EQ((ValueRange{1, 0}).clamp(0.5f), 0.0f);
}

TEST(WholeNumber, RoundsHalvesAwayFromZeroAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(wholeNumber(12.5), 13);
    EXPECT_EQ(wholeNumber(-12.5), -13);
    EXPECT_EQ(wholeNumber(-0.4), 0);
    EXPECT_EQ(wholeNumber(1e19), std::nullopt);
    EXPECT_EQ(wholeNumber(std::nan("")), std::nullopt);
}

}  // namespace
}  // namespace nimbalo
