#include <gtest/gtest.h>

#include <fstream>

#include "OstrelKit/rendering/DeviceModels.h"
#include "support/MediaFixtures.h"

using namespace ostrel;
using namespace ostrel::DeviceModels;

TEST(DeviceModels, FamiliesFromFileNames) {
    fixtures::MediaFolder dir;
    for (const char* name : {"slate-black.glb", "slate-silver.glb", "pebble.glb", "slate-mini-gold.glb",
                             "Slate-Blue.GLB", "notes.txt", "pebble-rose.gltf"})
        std::ofstream(dir / name) << "x";
    const std::vector<Family> expected = {
        {"Slate", "Slate", {{"Blue", "Blue"}}},
        {"pebble", "pebble", {{"", "Default"}}},
        {"slate", "slate", {{"black", "Black"}, {"silver", "Silver"}}},
        {"slate-mini", "slate-mini", {{"gold", "Gold"}}},
    };
    const auto found = families(dir.path());
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(families(dir / "missing").empty());

    EXPECT_EQ(id("pebble", ""), "pebble");
    EXPECT_EQ(id("slate-mini", "gold"), "slate-mini-gold");
    EXPECT_EQ(parse("pebble", found), (std::pair{expected[1], std::string()}));
    EXPECT_EQ(parse("slate-mini-gold", found), (std::pair{expected[3], std::string("gold")}));
    EXPECT_EQ(parse("slate-gold", found), std::nullopt);   // family installed, colour not
    EXPECT_EQ(parse("slate", found), std::nullopt);        // no colour with an empty id
    EXPECT_EQ(parse("../slate-black", found), std::nullopt);
}

TEST(DeviceModels, FirstExistingFolderWins) {
    fixtures::MediaFolder dir;
    std::filesystem::create_directories(dir / "app/Devices");
    std::filesystem::create_directories(dir / "user/Devices");
    EXPECT_EQ(firstExisting({dir / "app/Devices", dir / "user/Devices"}), dir / "app/Devices");
    EXPECT_EQ(firstExisting({dir / "none/Devices", dir / "user/Devices"}), dir / "user/Devices");
    EXPECT_EQ(firstExisting({dir / "none/Devices"}), std::nullopt);
}
