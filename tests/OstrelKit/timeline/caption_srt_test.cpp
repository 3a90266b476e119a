#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "OstrelKit/timeline/CaptionSRT.h"

using namespace ostrel;

namespace {

struct Expected {
    double start;
    double end;
    std::string text;
};

std::vector<Expected> summary(const std::vector<CaptionCue>& cues) {
    std::vector<Expected> out;
    for (const auto& c : cues) out.push_back({c.start, c.end, c.text});
    return out;
}

bool operator==(const Expected& a, const Expected& b) {
    return std::fabs(a.start - b.start) < 1e-9 && std::fabs(a.end - b.end) < 1e-9 && a.text == b.text;
}

void PrintTo(const Expected& e, std::ostream* os) {
    *os << "{" << e.start << ", " << e.end << ", \"" << e.text << "\"}";
}

CaptionWord word(std::string text, double start, double end) {
    return {std::move(text), start, end};
}

}  // namespace

TEST(CaptionSRT, ReadsSrtAndWebVtt) {
    const std::string longWord(1 << 20, 'a');
    struct Case {
        const char* name;
        std::string text;
        std::vector<Expected> cues;
    };
    const Case cases[] = {
        {"webvtt header, settings and tags",
         "WEBVTT\n\n00:00.000 --> 00:02.000 align:start\none <b>two</b> three\n",
         {{0, 2, "one two three"}}},
        {"srt", "1\n00:00:01,000 --> 00:00:02,500\nHello\nthere\n\n2\n00:00:03,000 --> 00:00:04,000\nBye\n",
         {{1, 2.5, "Hello\nthere"}, {3, 4, "Bye"}}},
        {"crlf", "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\nthere\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nBye\r\n",
         {{1, 2.5, "Hello\nthere"}, {3, 4, "Bye"}}},
        {"lone cr", "1\r00:00:01,000 --> 00:00:02,000\rHi\r\r2\r00:00:03,000 --> 00:00:04,000\rYo",
         {{1, 2, "Hi"}, {3, 4, "Yo"}}},
        {"note, style and region blocks",
         "WEBVTT\n\nNOTE a --> b is not a cue\nstill the note\n\nSTYLE\n::cue { color: red }\n\n"
         "REGION\nid:r1\n\nc1\n00:01.000 --> 00:02.000\nText\n",
         {{1, 2, "Text"}}},  // the NOTE line holds "-->", but its sides are not times
        {"short times", "00:01.000 --> 1:5\nA\n", {{1, 65, "A"}}},
        {"hours of any length", "123:00:00.5 --> 123:00:01,5\nA\n", {{442800.5, 442801.5, "A"}}},
        {"infinite and not-a-number times", "00:00:inf --> 00:00:05,000\nA\n\nnan:00 --> 01:00\nB\n\n"
                                            "00:00:01,000 --> 1e400:00\nC\n\n-inf:00 --> 1:00\nD\n",
         {}},
        {"absurd time", "999999:00:00,000 --> 999999:00:01,000\nA\n", {}},
        {"bare seconds and four numbers", "5 --> 6\nA\n\n0:0:0:1 --> 0:0:0:2\nB\n", {}},
        {"end equal to start", "00:00:05,000 --> 00:00:05,000\nA\n", {{5, 5.1, "A"}}},
        {"negative start", "00:-01,000 --> 00:02,000\nA\n", {{0, 2, "A"}}},
        {"space line joins blocks", "1\n00:00:01,000 --> 00:00:02,000\nA\n \n2\n00:00:03,000 --> 00:00:04,000\nB\n",
         {{1, 2, "A\n2\n00:00:03,000 --> 00:00:04,000\nB"}}},
        {"text after an empty line is lost", "00:00:01,000 --> 00:00:02,000\nA\n\nB\n", {{1, 2, "A"}}},
        {"only tags", "00:00:01,000 --> 00:00:02,000\n<i></i><b>\n", {}},
        {"entities and braces stay", "00:00:01,000 --> 00:00:02,000\n{\\an8}&amp; <c.red>x</c>\n",
         {{1, 2, "{\\an8}&amp; x"}}},
        {"sorted, equal starts in file order",
         "00:00:03,000 --> 00:00:04,000\nC\n\n00:00:01,000 --> 00:00:02,000\nA\n\n00:00:01,000 --> 00:00:05,000\nB\n",
         {{1, 2, "A"}, {1, 5, "B"}, {3, 4, "C"}}},
        {"byte order mark", "\xEF\xBB\xBF" "00:00:01,000 --> 00:00:02,000\nA\n", {{1, 2, "A"}}},
        {"unterminated tag over a long line", "00:00:01,000 --> 00:00:02,000\n<" + longWord + "\n",
         {{1, 2, "<" + longWord}}},
        {"many openings", "00:00:01,000 --> 00:00:02,000\n" + std::string(1 << 20, '<') + "\n",
         {{1, 2, std::string(1 << 20, '<')}}},
        {"empty text", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(summary(CaptionSRT::parse(c.text)), c.cues) << c.name;
}

TEST(CaptionSRT, SpreadsWordsEvenlyOverTheCue) {
    auto cues = CaptionSRT::parse("WEBVTT\n\n00:00.000 --> 00:02.000\none <b>two</b>\nthree\n");
    ASSERT_EQ(cues.size(), 1u);
    const auto& w = cues[0].words;
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].text, "one");
    EXPECT_EQ(w[1].text, "two");
    EXPECT_EQ(w[2].text, "three");
    EXPECT_DOUBLE_EQ(w[0].start, 0);
    EXPECT_DOUBLE_EQ(w[0].end, 2.0 / 3);
    EXPECT_DOUBLE_EQ(w[1].start, 2.0 / 3);
    EXPECT_DOUBLE_EQ(w[1].end, 4.0 / 3);
    EXPECT_DOUBLE_EQ(w[2].end, 2);

    // A cue of no length spreads its words over 0.1 s, each at least 0.04 s long.
    cues = CaptionSRT::parse("00:00:05,000 --> 00:00:05,000\na b c d\n");
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_DOUBLE_EQ(cues[0].words[3].start, 5.075);
    EXPECT_DOUBLE_EQ(cues[0].words[3].end, 5.075 + 0.04);
    EXPECT_NE(cues[0].id, CaptionSRT::parse("00:00:05,000 --> 00:00:05,000\na b c d\n")[0].id);
}

TEST(CaptionSRT, StripsTagsWithoutBacktracking) {
    const std::pair<std::string, std::string> cases[] = {
        {"<i>a</i> b", "a b"},      {"a<>b", "a<>b"},   {"a < b", "a < b"}, {"x<y", "x<y"},
        {"<b>x", "x"},              {"a<<b>c", "ac"},   {"<00:01.000>w", "w"},
        {"<v Roger>Hi</v>", "Hi"},  {"1 > 0", "1 > 0"}, {"<a\nb>c", "c"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CaptionSRT::stripTags(in), out) << in;
}

TEST(CaptionSRT, WritesTimes) {
    const std::pair<double, const char*> cases[] = {
        {3661.25, "01:01:01,250"},  {2.0625, "00:00:02,063"},   {-1, "00:00:00,000"},
        {0.0004, "00:00:00,000"},   {0.0005, "00:00:00,001"},   {359999.999, "99:59:59,999"},
        {360000, "100:00:00,000"},  {NAN, "00:00:00,000"},      {INFINITY, "100000:00:00,000"},
    };
    for (const auto& [t, text] : cases) EXPECT_EQ(CaptionSRT::formatTimestamp(t), text) << t;
}

TEST(CaptionSRT, FormatsBlocks) {
    EXPECT_EQ(CaptionSRT::format({}), "");
    CaptionCue late{Uuid::random(), 3, 4, "Later", {}};
    CaptionCue early{Uuid::random(), 1, 2.5, "First\nline", {}};
    EXPECT_EQ(CaptionSRT::format({late}), "1\n00:00:03,000 --> 00:00:04,000\nLater\n");
    EXPECT_EQ(CaptionSRT::format({late, early}),
              "1\n00:00:01,000 --> 00:00:02,500\nFirst\nline\n\n2\n00:00:03,000 --> 00:00:04,000\nLater\n");
    // Empty lines inside a cue would end its block: they are left out.
    CaptionCue gappy{Uuid::random(), 1, 2, "a\n\n\nb\r\n\r\nc", {}};
    EXPECT_EQ(CaptionSRT::format({gappy}), "1\n00:00:01,000 --> 00:00:02,000\na\nb\nc\n");
}

// Each line of a cue is written from text that is still alive: long lines
// (past the small-string buffer) and short ones alike, byte for byte.
TEST(CaptionSRT, WritesLongCueTextsExactly) {
    const std::string longLine = "A caption line well past fifteen bytes, " + std::string(300, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {longLine, longLine},
        {"First line is long enough\r\n\r\nand so is the second one", "First line is long enough\nand so is the second one"},
        {"short\rlines", "short\nlines"},
    };
    for (const auto& [text, written] : cases) {
        const CaptionCue cue{Uuid::random(), 1, 2, text, {}};
        EXPECT_EQ(CaptionSRT::format({cue}), "1\n00:00:01,000 --> 00:00:02,000\n" + written + "\n") << text;
    }

    // The fuzzer's input that showed the fault: a time line and a one-letter
    // cue split by a lone carriage return.
    const char* fixtures = std::getenv("KESTRUNE_TEST_FIXTURES");
    ASSERT_NE(fixtures, nullptr);
    std::ifstream in(std::string(fixtures) + "/captions/short-cue-lone-cr.srt", std::ios::binary);
    const std::string seed{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(seed.size(), 11u);
    EXPECT_EQ(CaptionSRT::format(CaptionSRT::parse(seed)), "1\n00:00:08,000 --> 00:00:08,100\nA\n");
}

TEST(CaptionSRT, WriteThenReadKeepsTimesToTheMillisecondAndText) {
    std::vector<CaptionCue> cues = {
        {Uuid::random(), 0.0004, 1.2346, "One", {word("One", 0.1, 0.2)}},
        {Uuid::random(), 3661.25, 3662.0625, "Two\nlines", {}},
        {Uuid::random(), 7.5, 9, "Kept\n\nwhole", {}},
        {Uuid::random(), 5, 6, "  padded  ", {}},
    };
    const auto back = CaptionSRT::parse(CaptionSRT::format(cues));
    const std::vector<Expected> expected = {
        {0, 1.235, "One"}, {5, 6, "padded"}, {7.5, 9, "Kept\nwhole"}, {3661.25, 3662.063, "Two\nlines"}};
    EXPECT_EQ(summary(back), expected);
    ASSERT_EQ(back[0].words.size(), 1u);
    EXPECT_DOUBLE_EQ(back[0].words[0].start, 0);  // word times are spread again
    EXPECT_DOUBLE_EQ(back[0].words[0].end, 1.235);
    // Reading a written file and writing it again gives the same text.
    EXPECT_EQ(CaptionSRT::format(back), CaptionSRT::format(CaptionSRT::parse(CaptionSRT::format(back))));
}

TEST(CaptionSRT, GroupsWordsWithinLimits) {
    auto texts = [](const std::vector<CaptionCue>& cues) {
        std::vector<std::string> out;
        for (const auto& c : cues) out.push_back(c.text);
        return out;
    };
    std::vector<CaptionWord> fifteen;
    for (int i = 0; i < 15; ++i) fifteen.push_back(word("w", i * 0.1, i * 0.1 + 0.05));
    EXPECT_EQ(CaptionSRT::groupWords(fifteen, 0, 0.65, 100).size(), 15u);  // limit held to at least 1
    auto capped = CaptionSRT::groupWords(fifteen, 20, 0.65, 100);           // ... and to at most 12
    ASSERT_EQ(capped.size(), 2u);
    EXPECT_EQ(capped[0].words.size(), 12u);

    const std::string ten(10, 'a');
    const std::string twelve(12, 'b');
    const std::vector<CaptionWord> fits = {word(ten, 0, 0.2), word(ten, 0.2, 0.4), word(twelve, 0.4, 0.6),
                                           word("c", 0.6, 0.7)};
    EXPECT_EQ(texts(CaptionSRT::groupWords(fits, 12, 0.65, 34)),
              (std::vector<std::string>{ten + " " + ten + " " + twelve, "c"}));

    const std::vector<CaptionWord> sentences = {word("Hi.", 0, 0.2), word("You", 0.2, 0.4), word("there!", 0.4, 0.5),
                                                word("Ok?", 0.5, 0.6), word("yes", 0.6, 0.7)};
    EXPECT_EQ(texts(CaptionSRT::groupWords(sentences, 12, 0.65, 34)),
              (std::vector<std::string>{"Hi.", "You there!", "Ok?", "yes"}));

    // A silence longer than the gap closes the cue; one exactly as long does not.
    const std::vector<CaptionWord> gaps = {word("a", 0, 0.5), word("b", 1.0, 1.5), word("c", 2.25, 2.5)};
    EXPECT_EQ(texts(CaptionSRT::groupWords(gaps, 12, 0.5, 34)), (std::vector<std::string>{"a b", "c"}));

    // Blank words are skipped; one longer than the limit stands alone; characters, not bytes.
    const std::vector<CaptionWord> odd = {word("  ", 0, 0.1),   word(" über ", 0.1, 0.2), word("\n", 0.2, 0.3),
                                          word(std::string(40, 'x'), 0.3, 0.4), word("ééééé", 0.4, 0.5)};
    EXPECT_EQ(texts(CaptionSRT::groupWords(odd, 12, 0.65, 5)),
              (std::vector<std::string>{"über", std::string(40, 'x'), "ééééé"}));
    EXPECT_TRUE(CaptionSRT::groupWords({word(" ", 0, 1), word("", 1, 2)}, 5, 0.65, 34).empty());
    EXPECT_TRUE(CaptionSRT::groupWords({}, 5, 0.65, 34).empty());
}

TEST(CaptionSRT, GroupedCueTimes) {
    // Start held at 0, end at least 0.2 s after the first word, words at least 0.04 s long.
    auto cues = CaptionSRT::groupWords({word("a", -0.5, -0.5), word("b", -0.45, -0.44)}, 5, 0.65, 34);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_DOUBLE_EQ(cues[0].start, 0);
    EXPECT_DOUBLE_EQ(cues[0].end, 0.1);
    EXPECT_DOUBLE_EQ(cues[0].words[0].end, -0.46);

    cues = CaptionSRT::groupWords({word("a", 2, 2.01), word("b", 2.02, 2.03)}, 5, 0.65, 34);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_DOUBLE_EQ(cues[0].start, 2);
    EXPECT_DOUBLE_EQ(cues[0].end, 2.2);
    EXPECT_EQ(cues[0].words, (std::vector<CaptionWord>{word("a", 2, 2.04), word("b", 2.02, 2.06)}));
}
