#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/frames/FrameModel.h"

namespace frame_model_test {

using namespace engine::frames;

namespace {

std::optional<ParsedFrameId> parsed(std::string_view color, FrameModel model, bool landscape) {
    return ParsedFrameId{color, model, landscape};
}

}  // namespace

TEST(FrameModel, CatalogueNamesAndColours) {
    EXPECT_EQ(model_info(0).id, "iphone-18-pro");
    EXPECT_EQ(model_info(2).device, "iPhone Duo (Inner Open)");
    EXPECT_EQ(model_info(7).device, "iPad Pro 11\"");  // ends in an inch mark
    EXPECT_EQ(model_info(10).device, "iMac 24\"");
    EXPECT_EQ(model_info(6).category, "Android");
    EXPECT_EQ(model_info(13).category, "Watch");
    EXPECT_EQ(model_info(14).id, "apple-watch-ultra");
    EXPECT_EQ(model_info(10).colors.size(), 7u);
    EXPECT_EQ(model_info(10).colors.back(), "Purple");
    EXPECT_EQ(model_info(4).colors.front(), "Obsidian");
    for (FrameModel m = 0; m < model_count; ++m) EXPECT_EQ(model_turns(m), m < 9) << m;
}

TEST(FrameModel, ParsesFrameIds) {
    const std::vector<std::pair<std::string, std::optional<ParsedFrameId>>> cases = {
        {"frame:iphone-18-pro/silver", parsed("Silver", 0, false)},
        {"frame:iphone-18-pro/black/landscape", parsed("Black", 0, true)},
        {"frame:macbook-pro-14/space-black", parsed("Space Black", 9, false)},
        {"frame:iphone-duo-inner/night-sky/landscape", parsed("Night Sky", 2, true)},
        {"frame:ipad-pro-13/space-black/landscape", parsed("Space Black", 8, true)},
        {"frame:galaxy-s26-ultra/cobalt-violet", parsed("Cobalt Violet", 6, false)},
        {"frame:imac-24/purple", parsed("Purple", 10, false)},
        {"frame:apple-watch-ultra/black", parsed("Black", 14, false)},
        // The legacy alias is the Pixel 10 Pro, with two old colour names.
        {"frame:android-phone/silver", parsed("Porcelain", 4, false)},
        {"frame:android-phone/black", parsed("Obsidian", 4, false)},
        {"frame:android-phone/jade", parsed("Jade", 4, false)},
        {"frame:android-phone/porcelain/landscape", parsed("Porcelain", 4, true)},
        {"frame:pixel-10-pro/silver", std::nullopt},
        {"frame:pixel-10-pro/black", std::nullopt},
        // Case, missing and extra segments.
        {"frame:iphone-18-pro/Silver", std::nullopt},
        {"Frame:iphone-18-pro/silver", std::nullopt},
        {"frame:iphone-18-pro", std::nullopt},
        {"frame:iphone-18-pro/", std::nullopt},
        {"frame:iphone-18-pro//landscape", std::nullopt},
        {"frame:iphone-18-pro/silver/", std::nullopt},
        {"frame:iphone-18-pro/silver/landscape/", std::nullopt},
        {"frame:iphone-18-pro/silver/landscape/x", std::nullopt},
        {"frame:iphone-18-pro/silver/portrait", std::nullopt},
        {"frame:iphone-18-pro/silver/LANDSCAPE", std::nullopt},
        {"frame:macbook-pro-14/space-black/landscape", std::nullopt},
        {"frame:macbook-pro-14/space black", std::nullopt},
        {"frame:macbook-pro-14/Space Black", std::nullopt},
        {"frame:iphone-18-pro/space-black", std::nullopt},  // a colour of another model
        {"frame:IPHONE-18-PRO/silver", std::nullopt},
        {"frame:", std::nullopt},
        {"frame", std::nullopt},
        {"", std::nullopt},
        {"bezel:iphone-18-pro/silver", std::nullopt},
        {"frame:/silver", std::nullopt},
    };
    for (const auto& [id, want] : cases) EXPECT_EQ(parse_model_id(id), want) << id;
}

TEST(FrameModel, ParsedColourIsTheCataloguesText) {
    const std::string id = "frame:ipad-pro-11/space-black";
    const auto p = parse_model_id(id);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->color.data(), model_info(7).colors[1].data());
}

TEST(FrameModel, ModelIds) {
    EXPECT_EQ(model_id(0, "Silver", false), "frame:iphone-18-pro/silver");
    EXPECT_EQ(model_id(7, "Space Black", true), "frame:ipad-pro-11/space-black/landscape");
    // A model that does not turn gets no suffix whatever the flag.
    EXPECT_EQ(model_id(9, "Space Black", true), "frame:macbook-pro-14/space-black");
    EXPECT_EQ(model_id(2, "Night Sky", false), "frame:iphone-duo-inner/night-sky");
}

TEST(FrameModel, ColourSlugs) {
    EXPECT_EQ(color_slug("Space Black"), "space-black");
    EXPECT_EQ(color_slug("Night Sky"), "night-sky");
    EXPECT_EQ(color_slug("Cobalt  Violet "), "cobalt--violet-");
    EXPECT_EQ(color_slug("Jet\tBlack"), "jet\tblack");  // only spaces become dashes
    EXPECT_EQ(color_slug("Rosé Gold"), "rosé-gold");
    EXPECT_EQ(color_slug("ÉCLAT ÜBER"), "éclat-über");
    EXPECT_EQ(color_slug("ΣΙΓΜΑ"), "σιγμα");
    EXPECT_EQ(color_slug(""), "");
    EXPECT_EQ(color_slug("bad\xFF byte"), "bad\xFF-byte");  // not UTF-8: kept as it is
}

TEST(FrameModel, LayoutsMatchTheTable) {
    struct Row {
        FrameModel model;
        uint32_t w, h;
        std::array<float, 4> screen;
        float corner;
        std::array<float, 4> land;  // landscape screen; unused for models that do not turn
    };
    const std::vector<Row> rows = {
        {0, 1350, 2760, {72, 69, 1206, 2622}, 188, {69, 72, 2622, 1206}},
        {1, 1464, 3006, {72, 69, 1320, 2868}, 188, {69, 72, 2868, 1320}},
        {2, 2179, 3025, {86, 86, 2007, 2853}, 160, {86, 86, 2853, 2007}},
        {3, 1574, 2162, {100, 64, 1398, 2034}, 24, {64, 76, 2034, 1398}},
        {4, 1440, 2996, {80, 70, 1280, 2856}, 126, {70, 80, 2856, 1280}},
        {5, 1474, 3072, {77.54f, 67.72f, 1319.10f, 2936.56f}, 120.72f, {67.72f, 77.37f, 2936.56f, 1319.10f}},
        {6, 1501, 3072, {69.09f, 59.62f, 1362.81f, 2952.75f}, 67.19f, {59.62f, 69.10f, 2952.75f, 1362.81f}},
        {7, 1880, 2632, {106, 106, 1668, 2420}, 58, {106, 106, 2420, 1668}},
        {8, 2276, 2964, {106, 106, 2064, 2752}, 58, {106, 106, 2752, 2064}},
        {9, 3072, 1854, {332.67f, 62.08f, 2406.67f, 1563.06f}, 0, {}},
        {10, 3072, 2607, {90.35f, 96.81f, 2891.29f, 1626.35f}, 0, {}},
        {11, 3072, 2367, {79.64f, 79.64f, 2912.71f, 1638.40f}, 0, {}},
        {12, 3072, 2623, {76.40f, 76.40f, 2919.20f, 1642.05f}, 0, {}},
        {13, 520, 800, {73, 177, 374, 446}, 92, {}},
        {14, 620, 940, {99, 213, 422, 514}, 113, {}},
    };
    constexpr float tol = 0.006f;  // the table is rounded to hundredths
    for (const Row& r : rows) {
        SCOPED_TRACE(r.model);
        const FrameLayout p = layout(r.model, false);
        EXPECT_EQ(p.width, r.w);
        EXPECT_EQ(p.height, r.h);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(p.screen[i], r.screen[i], tol) << i;
        EXPECT_NEAR(p.corner, r.corner, tol);
        EXPECT_LE(std::max(p.width, p.height), 3072u);

        const FrameLayout l = layout(r.model, true);
        if (!model_turns(r.model)) {
            EXPECT_EQ(l, p);  // the flag is ignored
            continue;
        }
        EXPECT_EQ(l.width, r.h);
        EXPECT_EQ(l.height, r.w);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(l.screen[i], r.land[i], tol) << i;
        EXPECT_EQ(l.corner, p.corner);
    }
}

TEST(FrameModel, UnscaledLayoutsAreExact) {
    // The outer foldable screen turned: its hole starts at w - X - SW = 76.
    EXPECT_EQ(layout(3, true), (FrameLayout{2162, 1574, {64, 76, 2034, 1398}, 24}));
    EXPECT_EQ(layout(13, false), (FrameLayout{520, 800, {73, 177, 374, 446}, 92}));
    EXPECT_EQ(layout_scale(0), 1.0f);
    EXPECT_EQ(layout_scale(5), 3072.0f / 3130.0f);
}

TEST(FrameModel, ListingOrderAndCounts) {
    const auto list = listing();
    ASSERT_EQ(list.size(), 80u);
    EXPECT_EQ(model_id(list.front().model, list.front().color, list.front().landscape), "frame:iphone-18-pro/silver");
    EXPECT_EQ(model_id(list[1].model, list[1].color, list[1].landscape), "frame:iphone-18-pro/silver/landscape");
    EXPECT_EQ(model_id(list.back().model, list.back().color, list.back().landscape), "frame:apple-watch-ultra/black");

    std::map<FrameModel, int> per_model;
    for (const ListedFrame& f : list) ++per_model[f.model];
    const std::array<int, model_count> want{12, 12, 4, 4, 8, 8, 8, 4, 4, 2, 7, 1, 2, 2, 2};
    for (FrameModel m = 0; m < model_count; ++m) EXPECT_EQ(per_model[m], want[m]) << m;

    for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1].model, list[i].model);
}

TEST(FrameModel, EveryListedIdParsesBack) {
    for (const ListedFrame& f : listing()) {
        const std::string id = model_id(f.model, f.color, f.landscape);
        EXPECT_EQ(parse_model_id(id), parsed(f.color, f.model, f.landscape)) << id;
    }
}

}  // namespace frame_model_test
