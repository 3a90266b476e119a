// The names media get inside a package are the project's own: a file named
// in a way no package entry may be still goes in, under a clean name that
// keeps its extension and differs from every other.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <QTemporaryDir>

#include "../../model/ModelTestKit.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/platform/Utf8.h"
#include "OstrelKit/project/ProjectFile.h"

namespace nimbalo {
namespace {

namespace fs = std::filesystem;

TEST(PackageNames, MediaWithUnusableNamesAreCopiedUnderCleanOnes) {
    QTemporaryDir tmp;
    const fs::path root = tmp.path().toStdString();
    const std::vector<std::string> names = {"a:b.mov", "a_b.mov", ".Clip.mov", "ctl\x01.mov", "..mov", "bad\xffname.mov", "ok.mov"};
    ostrel::Footage footage;
    for (size_t i = 0; i < names.size(); ++i) {
        const fs::path file = root / ("in" + std::to_string(i)) / names[i];
        fs::create_directories(file.parent_path());
        std::ofstream(file) << names[i];
        footage.clips.push_back({file, 2, 0});
    }
    test::ModelRig rig;
    rig.m().setFootage(footage);

    const auto contents = rig.f().loading.packageContents(root, true, std::nullopt, {}, {});
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->copies.size(), names.size());
    std::set<std::string> lowered;
    for (const auto& copy : contents->copies) {
        SCOPED_TRACE(copy.name);
        EXPECT_TRUE(ostrel::SafeFs::validName(copy.name));
        EXPECT_TRUE(ostrel::utf8::valid(copy.name));
        EXPECT_TRUE(copy.name.ends_with(".mov"));
        std::string lower = copy.name;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(lowered.insert(lower).second);  // unique, letter case aside
        EXPECT_EQ(contents->packaged.at(copy.from.string()), "Media/" + copy.name);
    }
    EXPECT_EQ(contents->copies.back().name, "ok.mov");  // a usable name is kept

    const fs::path package = root / "Names.kestrune";
    ASSERT_TRUE(rig.f().loading.write(package).ok());
    for (size_t i = 0; i < names.size(); ++i) {
        const fs::path copied = package / "Media" / contents->copies[i].name;
        std::ifstream in(copied);
        std::string text;
        std::getline(in, text);
        EXPECT_EQ(text, names[i]) << copied;
    }
    // The package names each original, a name of bytes that are not UTF-8 among them, as it was.
    const auto read = ostrel::ProjectFile::read(package);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->packaged);
    for (const auto& copy : contents->copies) EXPECT_EQ(read->packaged->at(copy.from.string()), "Media/" + copy.name);
}

}  // namespace
}  // namespace nimbalo
