// scripts/check-size over a copy of the editor's folder: the model's header as
// it is passes, and the same header grown past its budget fails naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScriptTree.h"

namespace fs = std::filesystem;

namespace {

TEST(CheckSize, TheModelHeaderFailsOncePastItsBudget) {
    scripttest::TreeCopy tree("check-size", {"NimbaloApp"});
    const scripttest::ScriptRun clean = scripttest::runScript("scripts/check-size", tree.root());
    ASSERT_EQ(clean.status, 0) << clean.output;

    const fs::path header = tree.root() / "NimbaloApp/model/AppModel.h";
    {
        std::ofstream grow(header, std::ios::app);
        for (int i = 0; i < 400; ++i) grow << "// grown\n";
    }
    const scripttest::ScriptRun grown = scripttest::runScript("scripts/check-size", tree.root());
    EXPECT_NE(grown.status, 0) << grown.output;
    EXPECT_NE(grown.output.find("NimbaloApp/model/AppModel.h"), std::string::npos) << grown.output;

    fs::remove(header);
    const scripttest::ScriptRun missing = scripttest::runScript("scripts/check-size", tree.root());
    EXPECT_NE(missing.status, 0) << missing.output;
}

}  // namespace
