#include <gtest/gtest.h>

#include <cstdlib>

#include "OstrelKit/frames/Bezels.h"

using namespace ostrel;
using namespace ostrel::Bezels;

namespace {

std::optional<ParsedName> named(std::string device, std::string color, std::optional<Orientation> o = std::nullopt) {
    return ParsedName{std::move(device), std::move(color), o};
}

Bezel frame(std::string device, std::string color, double aspect, Category category = Category::iPhone) {
    Bezel b;
    b.id = device + " - " + color;
    b.device = std::move(device);
    b.color = std::move(color);
    b.category = category;
    b.width = 1000;
    b.height = 2000;
    b.screen = {0, 0, int64_t(1000 * aspect), 1000};
    return b;
}

Device device(std::string name, Category category, std::vector<Bezel> bezels) {
    for (auto& b : bezels) {
        b.device = name;
        b.category = category;
    }
    return Device{std::move(name), category, std::move(bezels)};
}

}  // namespace

TEST(Bezels, FileNamesGiveDeviceColourAndOrientation) {
    const std::pair<const char*, std::optional<ParsedName>> cases[] = {
        {"Phone X - Deep Blue - Portrait", named("Phone X", "Deep Blue", Orientation::portrait)},
        {"Tab 13 - M4 - Silver - Landscape", named("Tab 13 - M4", "Silver", Orientation::landscape)},
        {"AW Series 9 - Midnight - Band Portrait", named("Apple Watch Series 9 (Band)", "Midnight", Orientation::portrait)},
        {"Phone X - Blue", named("Phone X", "Blue")},
        {"Phone X  -  Blue\t - PORTRAIT", named("Phone X", "Blue", Orientation::portrait)},
        {"Blue - Portrait", std::nullopt},
        {"Phone X -  - Blue", std::nullopt},
        {"Tab Pro 12.9-inch Space Grey", named("Tab Pro 12.9-inch", "Space Grey")},
        {"Pad 11-inch 13-inch Gold", named("Pad 11-inch 13-inch", "Gold")},
        {"Monitor On Stand", named("Monitor", "Stand")},
        {"Desk on  Wall", named("Desk", " Wall")},
        {"AW Ultra On Band", named("AW Ultra", "Band")},
        {"Frame", std::nullopt},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(parse(name), expected) << name;
}

// Undashed names with a size: the device runs to the last number + "-inch"
// that is followed by white space and a colour on the same line.
TEST(Bezels, InchSizedNamesSplitAtTheLastSizeFollowedByAColour) {
    const std::pair<std::string, std::optional<ParsedName>> cases[] = {
        {"Pad 11-inch\tGold", named("Pad 11-inch", "Gold")},
        {"Pad 11-inch Gold 13-inch", named("Pad 11-inch", "Gold 13-inch")},
        {"Pad 0.5-inch  Gold", named("Pad 0.5-inch", "Gold")},
        {"Pad .5-inch Gold", named("Pad .5-inch", "Gold")},
        {"11-inch Gold", named("11-inch", "Gold")},
        {"Pad 11-inch   ", named("Pad 11-inch", " ")},
        {"Pad 11-inch \n Gold", named("Pad 11-inch", "Gold")},
        {"Pad\n11-inch Gold", std::nullopt},
        {"Pad 11-inch Gold\nBlue", std::nullopt},
        {"Pad A11-inch Gold", std::nullopt},
        {"Pad 11-Inch Gold", std::nullopt},
        {"Pad 11-inch", std::nullopt},
        {"Pad 11-inchGold", std::nullopt},
        {"Pad 11-inch Stand on Desk", named("Pad 11-inch", "Stand on Desk")},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(parse(name), expected) << name;
}

// A hostile index once held an id long enough to overflow the stack of a
// recursive reader; ids are read in one pass and bounded by the longest file
// name.
TEST(Bezels, OverlongNamesAreNotFrameNames) {
    const std::string tail = "-inch Gold";
    const std::string longest = std::string(maxIdBytes - tail.size(), '1') + tail;
    EXPECT_EQ(parse(longest), named(longest.substr(0, longest.size() - 5), "Gold"));
    EXPECT_EQ(parse("1" + longest), std::nullopt);
    for (const std::string& name : {std::string(200'000, 'a'), "Pad " + std::string(200'000, '9') + "-inch Gold",
                                    std::string(200'000, ' ') + "1-inch Gold"})
        EXPECT_EQ(parse(name), std::nullopt);
}

TEST(Bezels, DeviceNamesGiveCategories) {
    const std::pair<const char*, Category> cases[] = {
        {"iPhone 17 Pro", Category::iPhone}, {"IPAD Air", Category::iPad},
        {"Apple Watch Ultra", Category::watch}, {"aw series", Category::watch},
        {"MacBook Air", Category::mac},      {"iMac 24", Category::mac},
        {"Studio Display", Category::mac},   {"Mac mini", Category::mac},
        {"Pixel 10", Category::other},       {"Macintosh", Category::other},
    };
    for (const auto& [name, category] : cases) EXPECT_EQ(Bezels::category(std::string_view(name)), category) << name;
}

TEST(Bezels, IdentifiersStoredInTheStyle) {
    Bezel user;
    user.id = "Phone X - Blue";
    EXPECT_EQ(modelID(user), "bezel:Phone X - Blue");
    Bezel builtin;
    builtin.id = "frame:iphone-17-pro/silver";
    EXPECT_EQ(modelID(builtin), "frame:iphone-17-pro/silver");
    EXPECT_TRUE(builtin.isBuiltIn());

    EXPECT_EQ(bezelID("frame:android-phone/black"), "frame:pixel-10-pro/obsidian");
    EXPECT_EQ(bezelID("frame:android-phone/silver/landscape"), "frame:pixel-10-pro/porcelain/landscape");
    EXPECT_EQ(bezelID("bezel:Phone X - Blue"), "Phone X - Blue");
    EXPECT_EQ(bezelID("pro"), std::nullopt);
    EXPECT_EQ(bezelID("iphone-black"), std::nullopt);
}

TEST(Bezels, BuiltInFramesComeFromTheEngine) {
    const auto& frames = builtIn();
    ASSERT_FALSE(frames.empty());
    for (const Bezel& b : frames) {
        EXPECT_TRUE(b.isBuiltIn()) << b.id;
        EXPECT_EQ(b.screen.size(), 4u) << b.id;
        ASSERT_TRUE(bezel(b.id, "/nonexistent").has_value());
    }
    EXPECT_EQ(bezel("frame:no-such/frame", "/nonexistent"), std::nullopt);
}

TEST(Bezels, GroupingKeepsFirstAppearanceAndSortsByCategoryThenName) {
    std::vector<Bezel> list = {
        frame("iPhone 10", "Black", 0.46),           frame("iPad Air", "Blue", 0.7, Category::iPad),
        frame("iPhone 9", "White", 0.46),            frame("iPhone 10", "White", 0.46),
        frame("Other Thing", "Red", 1, Category::other), frame("iphone 9b", "Red", 0.46)};
    const auto devices = group(list);
    std::vector<std::string> names;
    for (const auto& d : devices) names.push_back(d.name);
    // Numbers compare by value and letter case does not matter.
    EXPECT_EQ(names, (std::vector<std::string>{"iPhone 9", "iphone 9b", "iPhone 10", "iPad Air", "Other Thing"}));
    EXPECT_EQ(devices[2].colors(), (std::vector<std::string>{"Black", "White"}));
}

TEST(Bezels, FolderFromTheEnvironmentUnlessEmpty) {
    ::setenv("KESTRUNE_BEZELS_FOLDER", "/tmp/frames-here", 1);
    EXPECT_EQ(folder(), "/tmp/frames-here");
    ::setenv("KESTRUNE_BEZELS_FOLDER", "", 1);
    EXPECT_EQ(folder().filename(), "Bezels");
    ::unsetenv("KESTRUNE_BEZELS_FOLDER");
}

// ---- frame choice

TEST(FrameChoice, RecordingSizesGiveCategories) {
    EXPECT_EQ(category(0, 0), Category::iPhone);
    EXPECT_EQ(category(1206, 2622), Category::iPhone);
    EXPECT_EQ(category(416, 496), Category::watch);
    EXPECT_EQ(category(1640, 2360), Category::iPad);
    EXPECT_EQ(category(2360, 1640), Category::iPad);
    EXPECT_EQ(category(2622, 1206), Category::iPhone);
}

TEST(FrameChoice, DeviceFrameForColourAndShape) {
    const Device d = device("iPhone 18", Category::iPhone,
                            {frame("", "Black", 0.46), frame("", "Silver", 0.50), frame("", "Silver", 1.2)});
    // Silver within the band of the best fit wins over a closer black.
    EXPECT_EQ(d.bezel("Silver", 0.46)->screen[2], 500);
    // All silver frames miss by more than the band: the first near frame.
    const Device far = device("iPhone 18", Category::iPhone, {frame("", "Black", 0.46), frame("", "Silver", 1.2)});
    EXPECT_EQ(far.bezel("Silver", 0.46)->color, "Black");
    // An unknown colour falls back to the first frame's colour.
    EXPECT_EQ(d.bezel("Gold", 1.2)->color, "Silver");
    EXPECT_EQ(d.bezel(std::nullopt, 0.46)->color, "Black");
    // Aspects at or below 0 count as 0.001.
    EXPECT_EQ(d.bezel("Black", -1), d.bezel("Black", 0.001));
    EXPECT_EQ(Device{}.bezel("Black", 1), std::nullopt);
}

TEST(FrameChoice, PhonesByProAndProMax) {
    const std::vector<Device> phones = {
        device("iPhone 18 Pro", Category::iPhone, {frame("", "Black", 0.46)}),
        device("iPhone 18 Pro Max", Category::iPhone, {frame("", "Black", 0.46)}),
    };
    EXPECT_EQ(pick(1206, 2622, phones, std::nullopt, DeviceSize::pro, std::nullopt)->device, "iPhone 18 Pro");
    EXPECT_EQ(pick(1206, 2622, phones, std::nullopt, DeviceSize::proMax, std::nullopt)->device, "iPhone 18 Pro Max");
    EXPECT_EQ(pick(0, 2622, phones, std::nullopt, DeviceSize::pro, std::nullopt), std::nullopt);
    EXPECT_EQ(pick(-5, -5, phones, std::nullopt, DeviceSize::pro, std::nullopt), std::nullopt);
    // No tablet among the devices.
    EXPECT_EQ(pick(1640, 2360, phones, std::nullopt, DeviceSize::pro, std::nullopt), std::nullopt);

    // Of two "Pro" phones the later one wins, whatever the shapes.
    const std::vector<Device> two = {
        device("Phone A Pro", Category::iPhone, {frame("", "Black", 0.46)}),
        device("Phone B Pro", Category::iPhone, {frame("", "Black", 2.0)}),
    };
    EXPECT_EQ(pick(1206, 2622, two, std::nullopt, DeviceSize::pro, std::nullopt)->device, "Phone B Pro");
}

TEST(FrameChoice, CurrentFrameKeptAndColourCarried) {
    const std::vector<Device> tablets = {
        device("iPad Air", Category::iPad, {frame("", "Blue", 0.7), frame("", "Grey", 0.7)}),
        device("iPad Pro", Category::iPad, {frame("", "Grey", 0.7)}),
    };
    Bezel current = frame("iPad Air", "Grey", 0.7, Category::iPad);
    auto kept = pick(1640, 2360, tablets, current, DeviceSize::pro, "Blue");
    EXPECT_EQ(kept->device, "iPad Air");
    EXPECT_EQ(kept->color, "Grey");
    // A current device no longer listed: the near tie goes to the later
    // device, and the current colour is used where it has it.
    current.device = "iPad Gone";
    auto other = pick(1640, 2360, tablets, current, DeviceSize::pro, "Blue");
    EXPECT_EQ(other->device, "iPad Pro");
    EXPECT_EQ(other->color, "Grey");
}

TEST(FrameChoice, PreferredDisplayOverBetterShape) {
    const std::vector<Device> macs = {
        device("MacBook Pro", Category::mac, {frame("", "Space Black", 1.54)}),
        device("Studio Display XDR", Category::mac, {frame("", "Silver", 1.9)}),
        device("iMac 24", Category::mac, {frame("", "Blue", 1.3)}),
    };
    const double w = 3456, h = 2234;  // a whole laptop display
    ASSERT_EQ(category(w, h), Category::mac);
    EXPECT_EQ(pick(w, h, macs, std::nullopt, DeviceSize::monitorXdr, std::nullopt)->device, "Studio Display XDR");
    const Bezel laptop = macs[0].bezels[0];
    EXPECT_EQ(pick(w, h, macs, laptop, DeviceSize::monitorXdr, std::nullopt)->device, "MacBook Pro");
    // Without a preference "iMac" devices are tried first and win near ties.
    const std::vector<Device> ties = {
        device("iMac 24", Category::mac, {frame("", "Blue", 1.547)}),
        device("MacBook Air", Category::mac, {frame("", "Silver", 1.547)}),
    };
    EXPECT_EQ(pick(w, h, ties, std::nullopt, DeviceSize::laptop, std::nullopt)->device, "iMac 24");
}

TEST(FrameChoice, FoldableScreensOnlyOnFoldables) {
    const std::vector<Device> phones = {
        device("iPhone 18 Pro", Category::iPhone, {frame("", "Black", 0.687)}),
        device("Phone Duo Outer", Category::iPhone, {frame("", "Black", 0.3)}),
        device("Phone Duo Inner", Category::iPhone, {frame("", "Black", 0.7)}),
    };
    EXPECT_EQ(pick(1398, 2034, phones, std::nullopt, DeviceSize::duo, std::nullopt)->device, "Phone Duo Outer");
    EXPECT_EQ(pick(2007, 2853, phones, std::nullopt, DeviceSize::duo, std::nullopt)->device, "Phone Duo Inner");
    // Only unnamed foldables: one of them; never the ordinary phone.
    const std::vector<Device> plain = {phones[0], device("Phone Duo", Category::iPhone, {frame("", "Black", 0.3)})};
    EXPECT_EQ(pick(1398, 2034, plain, std::nullopt, DeviceSize::duo, std::nullopt)->device, "Phone Duo");
    // An ordinary recording never lands on a foldable.
    EXPECT_EQ(pick(1206, 2622, phones, std::nullopt, DeviceSize::pro, std::nullopt)->device, "iPhone 18 Pro");
}
