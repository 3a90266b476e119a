// Number text that printf would write in the C locale, whatever LC_NUMERIC
// says: every table runs in "C" and again under a comma-decimal locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <tuple>
#include <locale.h>
#include <langinfo.h>
#include <random>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

#include "OstrelKit/platform/NumText.h"

namespace ostrel::numtext_test {
namespace {

namespace fs = std::filesystem;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

bool decimalComma(const char* name) {
    locale_t loc = newlocale(LC_NUMERIC_MASK, name, locale_t(0));
    if (!loc) return false;
    const bool comma = std::string(nl_langinfo_l(RADIXCHAR, loc)) == ",";
    freelocale(loc);
    return comma;
}

// A locale name whose decimal point is a comma: an installed one, else
// de_DE.UTF-8 built by localedef into a temporary folder named by LOCPATH.
struct CommaLocale {
    std::string name;
    std::string whyNone;
    fs::path built;
    ~CommaLocale() {
        std::error_code ec;
        if (!built.empty()) fs::remove_all(built, ec);
    }
};

const CommaLocale& commaLocale() {
    static const CommaLocale found = [] {
        CommaLocale c;
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
            if (decimalComma(name)) {
                c.name = name;
                return c;
            }
        c.built = fs::temp_directory_path() / ("numtext-locale-" + std::to_string(getpid()));
        fs::create_directories(c.built);
        const std::string command =
            "localedef -c -i de_DE -f UTF-8 '" + (c.built / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        setenv("LOCPATH", c.built.c_str(), 1);
        if (decimalComma("de_DE.UTF-8"))
            c.name = "de_DE.UTF-8";
        else
            c.whyNone = "no comma-decimal locale is installed and `localedef -i de_DE -f UTF-8` failed (status " +
                        std::to_string(status) + "); scripts/setup installs the locales package it needs";
        return c;
    }();
    return found;
}

// LC_NUMERIC set for the scope, the old setting put back after.
class NumericLocale {
public:
    explicit NumericLocale(const std::string& name) : old_(std::setlocale(LC_NUMERIC, nullptr)) {
        set_ = std::setlocale(LC_NUMERIC, name.c_str()) != nullptr;
    }
    ~NumericLocale() { std::setlocale(LC_NUMERIC, old_.c_str()); }
    bool set() const { return set_; }

private:
    std::string old_;
    bool set_ = false;
};

// printf in the C locale on this thread only, as the reference.
std::string printfC(const char* format, int digits, double x) {
    locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    locale_t old = uselocale(c);
    char buf[512];
    std::snprintf(buf, sizeof buf, format, digits, x);
    uselocale(old);
    freelocale(c);
    return buf;
}

struct FixedCase {
    double x;
    int digits;
    const char* text;
};

struct TimeCase {
    double seconds;
    const char* text;
};

void expectTables() {
    const FixedCase fixedCases[] = {
        // Exact ties go to even; near-ties follow the binary value.
        {0.125, 2, "0.12"}, {0.375, 2, "0.38"}, {2.5, 0, "2"}, {3.5, 0, "4"}, {-0.5, 0, "-0"}, {0.25, 1, "0.2"},
        {1.005, 2, "1.00"}, {2.675, 2, "2.67"}, {0.05, 1, "0.1"}, {0.15, 1, "0.1"}, {0.045, 2, "0.04"},
        {9.95, 1, "9.9"}, {1.5, 2, "1.50"}, {123.456, 1, "123.5"}, {-0.0, 1, "-0.0"}, {1e-7, 3, "0.000"},
        {5e-324, 1, "0.0"}, {1e21, 0, "1000000000000000000000"}, {kNaN, 2, "nan"}, {-kNaN, 2, "-nan"},
        {kInf, 1, "inf"}, {-kInf, 0, "-inf"}};
    for (const auto& c : fixedCases) EXPECT_EQ(NumText::fixed(c.x, c.digits), c.text) << c.x << " to " << c.digits;
    EXPECT_EQ(NumText::fixed(1e300, 0).size(), 301u);

    const FixedCase generalCases[] = {
        {0.5, 2, "0.5"},       {0.25, 2, "0.25"},     {0.125, 2, "0.12"},   {0.333333, 2, "0.33"},
        {2, 6, "2"},           {1.5, 6, "1.5"},       {8, 6, "8"},          {0.1, 2, "0.1"},
        {0.999, 2, "1"},       {99.5, 2, "1e+02"},    {100, 2, "1e+02"},    {1234567, 6, "1.23457e+06"},
        {0.0001, 6, "0.0001"}, {0.00001, 6, "1e-05"}, {1e-300, 6, "1e-300"}, {0.5, 0, "0.5"}};
    for (const auto& c : generalCases)
        EXPECT_EQ(NumText::general(c.x, c.digits), c.text) << c.x << " to " << c.digits;
    EXPECT_EQ(NumText::general(16), "16");

    const TimeCase times[] = {
        // The editor's own examples.
        {75.5, "1:15.50"}, {5, "0:05.00"}, {3600, "60:00.00"}, {-2, "0:00.00"}, {59.5, "0:59.50"}, {61.25, "1:01.25"},
        // Rounded before the split, never "0:60.00".
        {59.999, "1:00.00"}, {59.994, "0:59.99"}, {3599.996, "60:00.00"}, {119.995, "2:00.00"}, {1.5, "0:01.50"},
        {0.125, "0:00.12"}, {-0.0, "0:00.00"}, {kNaN, "0:00.00"}, {-kInf, "0:00.00"},
        {kInf, "16666666666666:40.00"}, {1e300, "16666666666666:40.00"}};
    for (const auto& c : times) EXPECT_EQ(NumText::formatTime(c.seconds), c.text) << c.seconds;

    const TimeCase review[] = {{0.1, "0.1 s"}, {0, "0.0 s"},   {0.25, "0.2 s"}, {9.94, "9.9 s"}, {9.949, "9.9 s"},
                               {9.95, "10 s"}, {12.5, "12 s"}, {13.5, "14 s"}};
    for (const auto& c : review) EXPECT_EQ(NumText::reviewSeconds(c.seconds), c.text) << c.seconds;
}

// Random doubles of every size and short decimals (where ties live) against
// printf in the C locale.
void expectPrintfAgrees() {
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 4000; ++i) {
        double x;
        if (i % 2) {
            const uint64_t bits = random();
            std::memcpy(&x, &bits, sizeof x);
        } else {
            x = double(int64_t(random() % 2000001) - 1000000) / double(1 << (random() % 12));
        }
        const int digits = int(random() % 8);
        ASSERT_EQ(NumText::fixed(x, digits), printfC("%.*f", digits, x)) << x << " to " << digits;
        ASSERT_EQ(NumText::general(x, digits), printfC("%.*g", digits, x)) << x << " to " << digits;
    }
}

TEST(NumText, MatchesPrintfInTheCLocale) {
    NumericLocale c("C");
    ASSERT_TRUE(c.set());
    expectTables();
    expectPrintfAgrees();
}

TEST(NumText, SameTextUnderACommaDecimalLocale) {
    const CommaLocale& comma = commaLocale();
    if (comma.name.empty()) GTEST_SKIP() << comma.whyNone;
    NumericLocale numbers(comma.name);
    ASSERT_TRUE(numbers.set()) << comma.name;
    // The locale is in force: printf itself now writes a comma.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.2f", 1.5);
    ASSERT_STREQ(probe, "1,50");

    EXPECT_EQ(NumText::formatTime(1.5), "0:01.50");
    expectTables();
    expectPrintfAgrees();
}

TEST(NumText, UseCNumbersPutsThePointBack) {
    const CommaLocale& comma = commaLocale();
    if (comma.name.empty()) GTEST_SKIP() << comma.whyNone;
    NumericLocale numbers(comma.name);
    ASSERT_TRUE(numbers.set()) << comma.name;
    NumText::useCNumbers();
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2.5");
}

TEST(NumText, FileSizesInDecimalUnits) {
    for (auto [bytes, text] : {std::tuple{0.0, "Zero KB"}, std::tuple{0.7, "Zero KB"}, std::tuple{1.0, "1 byte"},
                               std::tuple{999.9, "999 bytes"}, std::tuple{1000.0, "1 KB"},
                               std::tuple{12'345.0, "12 KB"}, std::tuple{48'200'000.0, "48.2 MB"},
                               std::tuple{2'000'000.0, "2 MB"}, std::tuple{1'250'000'000.0, "1.25 GB"},
                               std::tuple{std::nan(""), "Zero KB"}})
        EXPECT_EQ(NumText::formatFileSize(bytes), text) << bytes;
}

TEST(NumText, ShortestTextKeepsAPointAndReadsBack) {
    NumericLocale c("C");
    ASSERT_TRUE(c.set());
    for (auto [x, text] : {std::tuple{0.3f, "0.3"}, std::tuple{1.0f, "1.0"}, std::tuple{1.45f, "1.45"},
                           std::tuple{-0.0f, "-0.0"}, std::tuple{16777216.0f, "1.6777216e+07"},
                           std::tuple{0.00001f, "1e-05"}})
        EXPECT_EQ(NumText::shortest(x), text) << x;
    for (auto [x, text] : {std::tuple{3.0, "3.0"}, std::tuple{0.1 + 0.2, "0.30000000000000004"},
                           std::tuple{1e16, "1e+16"}, std::tuple{-2.5e-7, "-2.5e-07"}, std::tuple{kNaN, "nan"},
                           std::tuple{-kInf, "-inf"}})
        EXPECT_EQ(NumText::shortest(x), text) << x;
    EXPECT_EQ(NumText::signedFixed(0.5, 2), "+0.50");
    EXPECT_EQ(NumText::signedFixed(-1.25, 1), "-1.2");
}

TEST(NumText, TextListsEscapeWhatWouldEndAnItem) {
    EXPECT_EQ(NumText::textList({}), "[]");
    EXPECT_EQ(NumText::textList({"a\"b", "c\\d", "e\nf"}), R"(["a\"b", "c\\d", "e\nf"])");
    EXPECT_EQ(NumText::textList({"tab\there", std::string("\x01")}), R"(["tab\there", "\u{1}"])");
}

TEST(NumText, WholeNumbersOnly) {
    for (auto [text, value] : {std::tuple{"2.5", std::optional<double>(2.5)}, std::tuple{"-1e3", std::optional(-1e3)},
                               std::tuple{"+4", std::optional(4.0)}, std::tuple{".5", std::optional(0.5)},
                               std::tuple{" 5", std::optional<double>()}, std::tuple{"5 ", std::optional<double>()},
                               std::tuple{"0x10", std::optional<double>()}, std::tuple{"nan", std::optional<double>()},
                               std::tuple{"inf", std::optional<double>()}, std::tuple{"1e999", std::optional<double>()},
                               std::tuple{"", std::optional<double>()}, std::tuple{"+-1", std::optional<double>()},
                               std::tuple{"abc", std::optional<double>()}})
        EXPECT_EQ(NumText::wholeNumber(text), value) << text;
}

}  // namespace
}  // namespace ostrel::numtext_test
