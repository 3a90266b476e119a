// The crop of a recording and its blurred regions: what a crop keeps, the
// stored forms, and censors turned into engine regions through the cut.
#include <gtest/gtest.h>

#include "OstrelKit/timeline/Censor.h"

using namespace ostrel;

namespace {

Censor spanCensor(double start, double end) {
    Censor c;
    c.rect = {0.1f, 0.2f, 0.3f, 0.4f};
    c.start = start;
    c.end = end;
    c.label = "Email";
    return c;
}

std::vector<std::pair<double, double>> regionSpans(const std::vector<CensorRegion>& regions) {
    std::vector<std::pair<double, double>> out;
    for (const CensorRegion& r : regions) out.emplace_back(r.start, r.end);
    return out;
}

}  // namespace

TEST(Censor, CropKeepsAtLeastASliverInsideTheFrame) {
    EXPECT_EQ(CropSettings::statusBar, 0.06f);
    EXPECT_EQ(CropSettings::homeIndicator, 0.03f);
    EXPECT_TRUE(CropSettings{}.isNone());
    EXPECT_FALSE((CropSettings{.top = 0, .bottom = 0, .left = 0, .right = 1e-7f}).isNone());

    struct Case {
        CropSettings crop;
        std::array<float, 4> kept;
    };
    const Case cases[] = {
        {{}, {0, 0, 1, 1}},
        {{.top = CropSettings::statusBar, .bottom = CropSettings::homeIndicator}, {0, 0.06f, 1, 1 - 0.06f - 0.03f}},
        // Wider than the frame: the sliver stays where the left inset puts it
        // (the formula's answer; a worked example once said x = 0.95).
        {{.left = 0.5f, .right = 0.6f}, {0.5f, 0, 0.05f, 1}},
        // Past the far edge: pulled back inside.
        {{.top = 0.98f, .bottom = 0.1f}, {0, 0.95f, 1, 0.05f}},
    };
    for (const Case& c : cases) {
        const auto r = c.crop.rect();
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(r[i], c.kept[i], 1e-6) << i;
    }
}

TEST(Censor, StoredFormsNeedEveryKey) {
    const CropSettings crop{.top = 0.06f, .bottom = 0.03f, .left = 0.1f, .right = 0};
    EXPECT_EQ(json::as<CropSettings>(toJson(crop)), crop);
    const Censor censor = spanCensor(1, 2);
    EXPECT_EQ(json::as<Censor>(toJson(censor)), censor);

    for (const char* key : {"top", "bottom", "left", "right"}) {
        json::Value v = toJson(crop);
        v.erase(key);
        EXPECT_ANY_THROW(json::as<CropSettings>(v)) << key;
    }
    for (const char* key : {"id", "rect", "start", "end", "label", "wholeVideo"}) {
        json::Value v = toJson(censor);
        v.erase(key);
        EXPECT_ANY_THROW(json::as<Censor>(v)) << key;
    }
}

TEST(Censor, RegionsFollowTheCut) {
    // 0..2 s plain, 3..5 s at double speed, then the frame at 3.5 s held 0.8 s.
    EditList cut;
    cut.segments = {EditSegment::make(0, 2), EditSegment::make(3, 5, 2), EditSegment::make(3.5, 3.5, 1, true, 0.8)};
    Censor whole = spanCensor(2.2, 2.8);
    whole.wholeVideo = true;

    struct Case {
        const char* what;
        Censor censor;
        std::optional<EditList> edits;
        std::vector<std::pair<double, double>> regions;
    };
    const Case cases[] = {
        {"whole video, no cut", whole, std::nullopt, {{-1e9, 1e9}}},
        {"whole video, whatever the cut", whole, cut, {{-1e9, 1e9}}},
        {"no cut keeps its own span", spanCensor(2.2, 2.8), std::nullopt, {{2.2, 2.8}}},
        {"cut out", spanCensor(2.2, 2.8), cut, {}},
        {"across a cut", spanCensor(1, 3.2), cut, {{1, 2}, {2, 2.1}}},
        {"double speed halves", spanCensor(4, 5), cut, {{2.5, 3}}},
        {"a held frame inside lasts the hold", spanCensor(3.4, 3.6), cut, {{2.2, 2.3}, {3, 3.8}}},
    };
    for (const Case& c : cases) {
        const auto regions = censorRegions({c.censor}, c.edits);
        const auto got = regionSpans(regions);
        ASSERT_EQ(got.size(), c.regions.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].first, c.regions[i].first, 1e-9) << c.what;
            EXPECT_NEAR(got[i].second, c.regions[i].second, 1e-9) << c.what;
            EXPECT_EQ(regions[i].x, 0.1f);
            EXPECT_EQ(regions[i].h, 0.4f);
        }
    }
    // A rectangle short of four numbers draws nothing.
    Censor broken = spanCensor(0, 1);
    broken.rect = {0.1f, 0.2f, 0.3f};
    EXPECT_TRUE(censorRegions({broken}, cut).empty());
    EXPECT_FALSE(broken.region().has_value());
}
