// The file the application opens from its command line.
#include <gtest/gtest.h>

#include "NimbaloApp/direction/ScreenTapReaders.h"
#include "NimbaloApp/documents/DesktopRoot.h"
#include "support/GuiApp.h"

namespace nimbalo {
namespace {

TEST(DesktopRoot, TheCommandLineFileIsTheFirstArgumentThatIsNoOptionNorAnOptionsValue) {
    using Args = std::vector<std::string>;
    struct Case {
        Args args;
        std::optional<std::filesystem::path> file;
    };
    const Case cases[] = {
        {{"Trevanta"}, std::nullopt},
        {{"Trevanta", "Demo.mov"}, "Demo.mov"},
        {{"Trevanta", "a.mov", "b.mov"}, "a.mov"},
        {{"Trevanta", "-psn", "0_1234", "Demo.kestrune"}, "Demo.kestrune"},
        {{"Trevanta", "-v"}, std::nullopt},
        {{"Trevanta", "-a", "-b", "c", "d"}, "d"},
        {{"Trevanta", "", "e.mov"}, "e.mov"},
    };
    for (const Case& c : cases) EXPECT_EQ(commandLineFile(c.args), c.file) << c.args.size();
}

TEST(DesktopRoot, RecordedTapsAreReadFromTheScreenUnlessAWindowBringsItsOwnReaders) {
    ensureGuiApplication();
    const auto real = desktopWindowParts(WindowParts{}, nullptr);
    EXPECT_EQ(real->tapTargets, &ScreenTapTargets::shared());
    EXPECT_EQ(real->tapOutcomes, &PictureTapOutcomes::shared());
    struct NoTargets final : TapTargets {
        std::optional<Located> locate(const ostrel::VideoFrame&, ostrel::Point) const override { return {}; }
        std::optional<std::string> calloutName(const std::optional<std::string>&) const override { return {}; }
    } own;
    WindowParts given;
    given.tapTargets = &own;
    EXPECT_EQ(desktopWindowParts(std::move(given), nullptr)->tapTargets, &own);
}

}  // namespace
}  // namespace nimbalo
