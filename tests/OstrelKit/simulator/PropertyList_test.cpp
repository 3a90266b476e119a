#include <gtest/gtest.h>

#include <string>

#include "OstrelKit/simulator/PropertyList.h"

using namespace ostrel;

namespace property_list_test {

using Value = PropertyList::Value;

std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list) out.push_back(char(b));
    return out;
}

// {"a": "b", "n": 7} as the binary form writes it.
std::string binaryList() {
    std::string b = "bplist00";
    b += bytes({0xD2, 1, 2, 3, 4, 0x51, 'a', 0x51, 'n', 0x51, 'b', 0x10, 7});
    b += bytes({8, 13, 15, 17, 19});
    b += bytes({0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21});
    return b;
}

TEST(PropertyList, ReadsEachOfItsThreeForms) {
    const Value expected = Value{{"a", "b"}, {"n", 7}};
    const auto binary = PropertyList::read(binaryList());
    ASSERT_TRUE(binary);
    EXPECT_EQ(*binary, expected);

    const auto xml = PropertyList::read(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>a</key><string>b</string><key>n</key><integer>7</integer>
<key>yes</key><true/><key>list</key><array><real>1.5</real><data>AAE=</data></array></dict></plist>)");
    ASSERT_TRUE(xml);
    EXPECT_EQ((*xml)["a"], "b");
    EXPECT_EQ((*xml)["n"], 7);
    EXPECT_EQ((*xml)["yes"], true);
    EXPECT_EQ((*xml)["list"][0], 1.5);
    EXPECT_EQ((*xml)["list"][1].get_binary(), (std::vector<uint8_t>{0, 1}));

    // The text form the simulator's app listing prints.
    const auto text = PropertyList::read(R"({
    "com.x.app" =     {
        ApplicationType = User;
        CFBundleDisplayName = "Caf\U00e9 \"Bar\"";
        Path = "/Users/a b/App.app";
        SBAppTags =         (
        );
        Tags = ( one, "two", );
        Blob = <0001 ff>;
    };
})");
    ASSERT_TRUE(text);
    const Value& app = (*text)["com.x.app"];
    EXPECT_EQ(app["ApplicationType"], "User");
    EXPECT_EQ(app["CFBundleDisplayName"], "Café \"Bar\"");
    EXPECT_EQ(app["Path"], "/Users/a b/App.app");
    EXPECT_EQ(app["SBAppTags"], Value::array());
    EXPECT_EQ(app["Tags"], (Value{"one", "two"}));
    EXPECT_EQ(app["Blob"].get_binary(), (std::vector<uint8_t>{0, 1, 0xFF}));
}

TEST(PropertyList, RefusesWhatIsNotAWholeList) {
    for (const std::string& bad : {std::string("{ a = b; "), std::string("{ a = b } trailing"), std::string("{ a b; }"),
                                   std::string("<plist><dict><key>a</key></dict></plist>"),
                                   std::string("<plist><dict><integer>1</integer></dict></plist>"),
                                   std::string("<plist><integer>1x</integer></plist>"), std::string(""),
                                   binaryList().substr(0, 30), std::string(300, '('), std::string("\"open")})
        EXPECT_FALSE(PropertyList::read(bad)) << bad;
    // A binary list whose reference points past its objects.
    std::string b = binaryList();
    b[9] = 9;
    EXPECT_FALSE(PropertyList::read(b));
}

}  // namespace property_list_test
