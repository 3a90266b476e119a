// The three pickers other pages place: the found-places row's words, the
// device model menus and writes over given model files, and the text
// animation menu's groups.
#include <gtest/gtest.h>

#include "NimbaloApp/inspector/DeviceModelMenus.h"
#include "NimbaloApp/inspector/FoundPlaces.h"
#include "NimbaloApp/inspector/TextAnimMenu.h"
#include "OstrelKit/timeline/TextAnimCatalogue.h"
#include "OstrelKit/media/DeviceRecognition.h"

namespace nimbalo::pickerchoices_test {

using ostrel::DeviceColor;
using ostrel::DeviceSize;

TEST(FoundPlaces, NamesSymbolsAndCounts) {
    struct Case {
        std::string label, symbol, name;
    };
    for (const Case& c : {Case{"Email", "envelope", "Emails"}, Case{"Phone", "phone", "Phones"},
                          Case{"Card", "creditcard", "Card Numbers"}, Case{"IBAN", "building.columns", "Bank Accounts"},
                          Case{"Key", "key", "API Keys"}, Case{"Token", "key", "Tokens"}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FoundPlaces::symbol(c.label), c.symbol);
        EXPECT_EQ(FoundPlaces::name(c.label), c.name);
    }
    EXPECT_EQ(FoundPlaces::countText(3), "3 places");
    EXPECT_EQ(FoundPlaces::countText(1), "1 place");
    EXPECT_EQ(FoundPlaces::countText(0), "0 places");
    EXPECT_EQ(FoundPlaces::removeSpoken("Card"), "Stop blurring Card");
}

using Families = DeviceModelChoice::Families;

Families twoFamilies() {
    return {{"frame", "Frame", {{"", "Default"}}}, {"slate", "Slate", {{"black", "Black"}, {"white", "White"}}}};
}

std::vector<std::string> tags(const std::vector<DeviceModelChoice::Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.divider ? "--" : e.tag);
    return out;
}

TEST(DeviceModelChoice, MenusByTheRecordedDeviceAndModelFilesAfterADivider) {
    EXPECT_EQ(tags(DeviceModelChoice::models(std::string("Computer"), {})),
              (std::vector<std::string>{"laptop", "monitor", "monitor-xdr"}));
    EXPECT_EQ(tags(DeviceModelChoice::models(std::string("Tablet"), {})),
              (std::vector<std::string>{"tablet", "duo", "watch", "watch-ultra"}));
    const auto phones = DeviceModelChoice::models(std::nullopt, twoFamilies());
    EXPECT_EQ(tags(phones), (std::vector<std::string>{"pro", "pro-max", "duo", "android", "pixel-xl", "galaxy",
                                                      "watch", "watch-ultra", "--", "file:frame", "file:slate"}));
    EXPECT_EQ(phones[3].name, "Pixel 10 Pro");
    EXPECT_EQ(phones.back().name, "Slate");
    // No model files: no divider.
    EXPECT_EQ(DeviceModelChoice::models(std::string("iPhone"), {}).size(), 8u);
}

TEST(DeviceModelChoice, ValueShowsWhatTheLookHolds) {
    struct Case {
        std::optional<std::string> generic;
        DeviceSize size;
        std::string value;
    };
    const Case cases[] = {
        {std::nullopt, DeviceSize::monitor, "monitor"},  // not offered by the phone list
        {std::nullopt, DeviceSize::laptop, "pro"},
        {std::nullopt, DeviceSize::galaxy, "galaxy"},
        {std::string("Tablet"), DeviceSize::pro, "tablet"},
        {std::string("Tablet"), DeviceSize::watch, "watch"},
        {std::string("Computer"), DeviceSize::pro, "laptop"},
        {std::string("Computer"), DeviceSize::monitorXdr, "monitor-xdr"},
    };
    for (const Case& c : cases) {
        ostrel::Style style;
        style.deviceSize = c.size;
        EXPECT_EQ(DeviceModelChoice::value(c.generic, style, {}), c.value);
    }
    ostrel::Style file;
    file.deviceModel = "slate-white";
    EXPECT_EQ(DeviceModelChoice::value(std::nullopt, file, twoFamilies()), "file:slate");
    // The family's file was removed: the built-in rules, and no colour row.
    EXPECT_EQ(DeviceModelChoice::value(std::nullopt, file, {}), "pro");
    EXPECT_TRUE(DeviceModelChoice::colors(file, {}).empty());
}

TEST(DeviceModelChoice, ChoosingWritesTheLook) {
    ostrel::Style style;
    style.deviceModel = "frame";
    style.deviceColor = DeviceColor::jade;
    const auto monitor = DeviceModelChoice::chosen("monitor", style, twoFamilies());
    EXPECT_EQ(monitor.deviceModel, "");
    EXPECT_EQ(monitor.deviceSize, DeviceSize::monitor);
    EXPECT_EQ(monitor.deviceColor, ostrel::DeviceSizes::fitting(DeviceSize::monitor, DeviceColor::jade));
    EXPECT_NE(monitor.deviceColor, DeviceColor::jade);

    style.deviceSize = DeviceSize::galaxy;
    const auto tablet = DeviceModelChoice::chosen("tablet", style, {});
    EXPECT_EQ(tablet.deviceSize, DeviceSize::pro);
    EXPECT_EQ(tablet.deviceColor, DeviceColor::jade);  // the colour stays
    EXPECT_EQ(DeviceModelChoice::chosen("duo", style, {}).deviceSize, DeviceSize::duo);

    const auto slate = DeviceModelChoice::chosen("file:slate", style, twoFamilies());
    EXPECT_EQ(slate.deviceModel, "slate-black");
    EXPECT_EQ(slate.deviceSize, DeviceSize::galaxy);
    EXPECT_EQ(DeviceModelChoice::chosen("file:frame", style, twoFamilies()).deviceModel, "frame");
    EXPECT_EQ(DeviceModelChoice::chosen("file:gone", style, twoFamilies()).deviceModel, "");
}

TEST(DeviceModelChoice, ColoursOnlyForAModelFileOfSeveral) {
    ostrel::Style style;
    style.deviceModel = "slate-black";
    const auto colors = DeviceModelChoice::colors(style, twoFamilies());
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[1].name, "White");
    EXPECT_EQ(DeviceModelChoice::colorValue(style, twoFamilies()), "black");
    EXPECT_EQ(DeviceModelChoice::colorChosen("white", style, twoFamilies()).deviceModel, "slate-white");
    style.deviceModel = "frame";
    EXPECT_TRUE(DeviceModelChoice::colors(style, twoFamilies()).empty());
}

TEST(TextAnimMenu, NoneThenFiveGroupsInTheGroupsOrder) {
    const auto lines = TextAnimMenu::lines();
    std::vector<std::string> headings;
    std::vector<size_t> sizes;
    size_t entries = 0;
    for (const auto& line : lines) {
        if (line.heading) {
            headings.push_back(line.text);
            sizes.push_back(0);
        } else {
            ++entries;
            if (!sizes.empty()) ++sizes.back();
        }
    }
    EXPECT_EQ(lines.front(), (TextAnimMenu::Line{"None", false, ostrel::TextAnim::none}));
    EXPECT_EQ(entries, 41u);
    EXPECT_EQ(headings, (std::vector<std::string>{"Whole Text", "Emphasis", "Letters", "Words", "Lines"}));
    EXPECT_EQ(sizes, (std::vector<size_t>{18, 2, 13, 2, 5}));
    // The last five of "Whole Text" come from cases after the "Lines" group's.
    std::vector<ostrel::TextAnim> wholeTail;
    for (size_t i = 1 + 1 + 13; i < 1 + 1 + 18; ++i) wholeTail.push_back(lines[i].anim);
    EXPECT_EQ(wholeTail, (std::vector<ostrel::TextAnim>{ostrel::TextAnim::slideRight, ostrel::TextAnim::bounce,
                                                        ostrel::TextAnim::punch, ostrel::TextAnim::orbit,
                                                        ostrel::TextAnim::swoop}));
    EXPECT_EQ(lines[1 + 1 + 18 - 1].text, std::string(ostrel::TextAnims::title(ostrel::TextAnim::swoop)));
}

}  // namespace nimbalo::pickerchoices_test
