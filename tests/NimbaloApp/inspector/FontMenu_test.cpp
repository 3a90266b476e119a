// What the font menu lists for a bound family, and when it is built again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NimbaloApp/inspector/FontMenu.h"

namespace nimbalo {
namespace {

const std::vector<std::string> kFontShortList{"SF Pro",      "SF Pro Rounded", "New York",  "SF Mono", "Helvetica Neue",
                                              "Avenir Next", "Futura",         "Gill Sans", "Georgia", "Didot"};
const std::vector<std::string> kFontsInstalled{"DejaVu Sans", ".Hidden", "Inter", ".SF NS", "Lato"};

TEST(FontMenu, AShortListFamilySelectsItsEntryAndHiddenFamiliesAreLeftOut) {
    const FontMenu menu = FontMenu::build("Futura", kFontShortList, kFontsInstalled);
    EXPECT_EQ(menu.front, kFontShortList);
    EXPECT_EQ(menu.selected, 6);
    EXPECT_EQ(menu.allFonts, (std::vector<std::string>{"DejaVu Sans", "Inter", "Lato"}));
}

TEST(FontMenu, AFamilyOutsideTheShortListHeadsTheMenuInstalledOrNot) {
    for (const std::string family : {"Lato", "Not Installed Anywhere", "sf pro"}) {
        SCOPED_TRACE(family);
        const FontMenu menu = FontMenu::build(family, kFontShortList, kFontsInstalled);
        ASSERT_EQ(menu.front.size(), 11u);
        EXPECT_EQ(menu.front.front(), family);
        EXPECT_EQ(std::vector<std::string>(menu.front.begin() + 1, menu.front.end()), kFontShortList);
        EXPECT_EQ(menu.selected, 0);
    }
}

TEST(FontMenu, TheMenuIsBuiltAgainOnlyWhenTheFamilyChanges) {
    FontMenuBuilds builds;
    EXPECT_FALSE(builds.builtFor());
    EXPECT_TRUE(builds.needsBuild("SF Pro"));
    EXPECT_FALSE(builds.needsBuild("SF Pro"));
    EXPECT_TRUE(builds.needsBuild("sf pro")) << "letter case makes another name";
    EXPECT_TRUE(builds.needsBuild(""));
    EXPECT_EQ(builds.builtFor(), "");
}

}  // namespace
}  // namespace nimbalo
