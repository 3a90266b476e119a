// The file the application opens from its command line.
#include <gtest/gtest.h>

#include "NimbaloApp/documents/DesktopRoot.h"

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

}  // namespace
}  // namespace nimbalo
