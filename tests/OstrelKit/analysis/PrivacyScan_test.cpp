// Private text found in recognised lines, and hits at sample times folded
// into censors over time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OstrelKit/analysis/PrivacyScan.h"

namespace ostrel {
namespace {

std::vector<std::pair<std::string, std::string>> privacyLabels(const std::string& line) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& h : PrivacyScan::privateText(line)) out.push_back({h.label, line.substr(h.from, h.length)});
    return out;
}
using PrivacyFound = std::vector<std::pair<std::string, std::string>>;

TEST(PrivacyScan, FindsEachKindOfPrivateText) {
    const struct {
        std::string line;
        PrivacyFound found;
    } cases[] = {
        {"IBAN: DE89 3704 0044 0532 0130 00", {{"IBAN", "DE89 3704 0044 0532 0130 00"}}},
        {"IBAN: DE89 0704 0044 0532 0130 00", {}},  // one digit changed
        // The group after a complete IBAN is not part of it.
        {"BE68 5390 0754 7034 ABCD", {{"IBAN", "BE68 5390 0754 7034"}}},
        {"Card 4111 1111 1111 1111 exp", {{"Card", "4111 1111 1111 1111"}}},
        {"Card 4111 1111 1111 1112 exp", {}},  // fails Luhn; 16 digits are too many for a phone
        {"mail anna.berg@example.com now", {{"Email", "anna.berg@example.com"}}},
        {"token Ab3dEf6hIj9kLm2n", {{"Key", "Ab3dEf6hIj9kLm2n"}}},
        {"token abcdefghij123456", {}},  // no upper case
        {"call +1 (555) 123-45678", {{"Phone", "+1 (555) 123-45678"}}},
        {"build 12.34.56", {}},
        {"id AKIAIOSFODNN7EXAMPLE here", {{"Key", "AKIAIOSFODNN7EXAMPLE"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(privacyLabels(c.line), c.found) << c.line;
}

TEST(PrivacyScan, ChecksIbansAndCardNumbers) {
    EXPECT_TRUE(PrivacyScan::isIBAN("DE89 3704 0044 0532 0130 00"));
    EXPECT_FALSE(PrivacyScan::isIBAN("DE89 0704 0044 0532 0130 00"));
    EXPECT_FALSE(PrivacyScan::isIBAN("de89 3704 0044 0532 0130 00"));  // lower case
    EXPECT_FALSE(PrivacyScan::isIBAN("DE89 3704"));                     // too short
    EXPECT_TRUE(PrivacyScan::isCardNumber("4111 1111 1111 1111"));
    EXPECT_FALSE(PrivacyScan::isCardNumber("4111 1111 1111 1112"));
    EXPECT_FALSE(PrivacyScan::isCardNumber("0000 0000 0000"));             // 12 digits
    EXPECT_FALSE(PrivacyScan::isCardNumber("0000 0000 0000 0000 0000"));   // 20 digits
    // Runs of 12 or 20 digits are never cards, even when they pass Luhn.
    for (const char* run : {"000000000000", "00000000000000000000"})
        for (const auto& h : PrivacyScan::privateText(run)) EXPECT_NE(h.label, "Card") << run;
}

TEST(PrivacyScan, HitsArePaddedAroundTheirCharacters) {
    TextRecognition::Line line;
    line.text = "x a@b.co";
    for (size_t i = 0; i < 8; ++i) line.symbols.push_back({i, 1, {0.1f + 0.01f * float(i), 0.5f, 0.01f, 0.1f}});
    const auto hits = PrivacyScan::find({line});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].label, "Email");
    // Characters 2 to 7: x 0.12 ... 0.18, padded by 0.3 and 0.35 of the height.
    EXPECT_NEAR(hits[0].rect[0], 0.12f - 0.03f, 1e-5);
    EXPECT_NEAR(hits[0].rect[1], 0.5f - 0.035f, 1e-5);
    EXPECT_NEAR(hits[0].rect[2], 0.06f + 0.06f, 1e-5);
    EXPECT_NEAR(hits[0].rect[3], 0.1f + 0.07f, 1e-5);
    EXPECT_FLOAT_EQ(PrivacyScan::iou({0, 0, 1, 1}, {0.5f, 0, 1, 1}), 0.5f / 1.5f);
    EXPECT_EQ(PrivacyScan::unite({0, 0, 1, 1}, {0.5f, 2, 1, 1}), (Rect4{0, 0, 1.5f, 3}));
}

PrivacyScan::HitsAt fakePrivacyHits(std::vector<std::pair<double, Rect4>> seen) {
    return [seen](double t) -> Result<std::optional<std::vector<PrivacyScan::Hit>>, ExportError> {
        std::vector<PrivacyScan::Hit> hits;
        for (const auto& [at, rect] : seen)
            if (std::abs(at - t) < 1e-9) hits.push_back({"IBAN", rect});
        return std::optional<std::vector<PrivacyScan::Hit>>{hits};
    };
}

TEST(PrivacyScan, FoldsHitsOverTime) {
    const Rect4 place{0.2f, 0.4f, 0.3f, 0.05f};
    std::vector<double> progress;
    auto still = PrivacyScan::sample(3, fakePrivacyHits({{1, place}, {4.0 / 3, place}, {5.0 / 3, place}}),
                                     [&](double p) { progress.push_back(p); });
    ASSERT_TRUE(still.ok());
    ASSERT_EQ(still->size(), 1u);
    EXPECT_NEAR((*still)[0].start, 5.0 / 6, 1e-9);
    EXPECT_NEAR((*still)[0].end, 2, 1e-9);
    ASSERT_EQ((*still)[0].rect.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR((*still)[0].rect[i], place[i], 1e-6);
    EXPECT_FALSE((*still)[0].wholeVideo);
    EXPECT_EQ(progress.size(), 9u);  // 0 ... 8/3
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    // Moved along its row by more than the overlap limit: old, bridge, new.
    const Rect4 moved{0.35f, 0.42f, 0.3f, 0.05f};
    auto shifted = PrivacyScan::sample(3, fakePrivacyHits({{1, place}, {4.0 / 3, moved}}));
    ASSERT_TRUE(shifted.ok());
    ASSERT_EQ(shifted->size(), 3u);
    EXPECT_NEAR((*shifted)[0].end, 1.01, 1e-9);
    EXPECT_NEAR((*shifted)[1].start, 1, 1e-9);
    EXPECT_NEAR((*shifted)[1].end, 4.0 / 3 + 0.01, 1e-9);
    EXPECT_NEAR((*shifted)[1].rect[2], 0.45f, 1e-6);  // over both places
    EXPECT_NEAR((*shifted)[2].start, 4.0 / 3, 1e-9);
    EXPECT_NEAR((*shifted)[2].end, 5.0 / 3, 1e-9);

    // Another row, or too long a gap: a censor of its own.
    auto apart = PrivacyScan::sample(3, fakePrivacyHits({{0, place}, {1, place}, {4.0 / 3, {0.2f, 0.7f, 0.3f, 0.05f}}}));
    ASSERT_TRUE(apart.ok());
    EXPECT_EQ(apart->size(), 3u);
}

TEST(PrivacyScan, NothingToScanAndCancelling) {
    std::vector<double> progress;
    auto none = PrivacyScan::sample(0, fakePrivacyHits({}), [&](double p) { progress.push_back(p); });
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());
    EXPECT_TRUE(progress.empty());

    std::atomic<bool> cancel{false};
    int asked = 0;
    auto stopped = PrivacyScan::sample(
        3,
        [&](double t) {
            ++asked;
            cancel = true;
            return fakePrivacyHits({})(t);
        },
        {}, &cancel);
    ASSERT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.error().kind, ExportError::Kind::cancelled);
    EXPECT_EQ(asked, 1);  // stops at the next sample

    // A failed recognition ends the scan with its error.
    auto failing = PrivacyScan::sample(3, [](double) -> Result<std::optional<std::vector<PrivacyScan::Hit>>, ExportError> {
        return fail(ExportError::reader("text recognition failed on the picture"));
    });
    ASSERT_FALSE(failing.ok());
    EXPECT_EQ(failing.error().message, "text recognition failed on the picture");
}

}  // namespace
}  // namespace ostrel
