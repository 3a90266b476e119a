// The analysis answer's pieces, written from a recording's map and findings.
#include <gtest/gtest.h>

#include "trevanta_mcp/project/WhatHappens.h"

using mcp::Value;

namespace {

TEST(WhatHappens, AnEmptyMapStillHasEveryKey) {
    const Value answer = mcp::whatHappens({});
    EXPECT_EQ(answer.size(), 7u);
    for (const char* list : {"screens", "taps", "scrolls", "still", "moments"}) EXPECT_EQ(answer[list], Value::array());
    EXPECT_EQ(answer["length"], 0);
    EXPECT_TRUE(answer["note"].get<std::string>().starts_with("Seconds of the recording (edit_timeline keep"));
}

TEST(WhatHappens, WritesEachElementWithItsOptionalParts) {
    ostrel::RecordingMap map;
    map.duration = 12.34567;
    map.screens = {{0, 2.5, std::string("Settings"), {"Wi-Fi", "Bluetooth"}}, {2.5, 4, std::nullopt, {}}};
    map.taps = {{1.0005, 1.2, false, 0.1f, 0.7f, std::string("Wi-Fi"), ostrel::Rect{0.5, 0.5, -0.2, 0.1}, "Networks"},
                {2, 3, true, 0.2f, 0.3f, std::nullopt, std::nullopt, std::nullopt}};
    map.scrolls = {{3, 4, std::string("Privacy")}};
    map.still = {{5, 9, std::string("never written")}};
    map.moments = {{1, "The switch flips", 90, std::nullopt}, {2, "A list", 40, ostrel::Rect{0.0005, 0.12345, 1, 1}}};
    const Value a = mcp::whatHappens(map);

    EXPECT_EQ(a["length"].dump(), "12.346");
    EXPECT_EQ(a["screens"][0], (Value{{"start", 0}, {"end", 2.5}, {"title", "Settings"}, {"words", {"Wi-Fi", "Bluetooth"}}}));
    EXPECT_EQ(a["screens"][1], (Value{{"start", 2.5}, {"end", 4}, {"words", Value::array()}}));
    EXPECT_EQ(a["taps"][0].dump(),
              R"({"area":[0.3,0.5,0.2,0.1],"control":"Wi-Fi","end":1.2,"kind":"tap","opens":"Networks","time":1,"x":0.1,"y":0.7})");
    EXPECT_EQ(a["taps"][1].dump(), R"({"end":3,"kind":"swipe","time":2,"x":0.2,"y":0.3})");
    EXPECT_EQ(a["scrolls"][0], (Value{{"start", 3}, {"end", 4}, {"reaches", "Privacy"}}));
    EXPECT_EQ(a["still"][0], (Value{{"start", 5}, {"end", 9}}));
    EXPECT_EQ(a["moments"][0], (Value{{"time", 1}, {"why", "The switch flips"}}));
    EXPECT_EQ(a["moments"][1]["area"].dump(), "[0.001,0.123,1,1]");

    EXPECT_EQ(mcp::mapTaps(map.taps).dump(),
              R"([{"begin":1,"control":"Wi-Fi","end":1.2,"isDrag":false,"x":0.1,"y":0.7},)"
              R"({"begin":2,"end":3,"isDrag":true,"x":0.2,"y":0.3}])");
}

TEST(WhatHappens, FindingsAreWrittenAsTheyAre) {
    const std::vector<ostrel::TouchTrack> tracks = {{}, ostrel::TouchSet::tap(1.5, 0.25f, 0.75f),
                                                    {{{0, 0.1f, 0.1f}, {0.5f, 0.5f, 0.1f}}}};
    EXPECT_EQ(mcp::touchTaps(tracks)[0], (Value{{"begin", 0.0}, {"end", 0.0}, {"isDrag", false}, {"x", 0.5}, {"y", 0.5}}));
    EXPECT_EQ(mcp::touchTaps(tracks)[1]["isDrag"], false);
    EXPECT_EQ(mcp::touchTaps(tracks)[2]["isDrag"], true);

    ostrel::Censor region;
    region.rect = {0.25f, 0.5f, 0.125f, 0.0625f}, region.start = 1.25, region.end = 2, region.label = "Email";
    EXPECT_EQ(mcp::privateRegions({region}).dump(),
              R"([{"end":2.0,"label":"Email","rect":[0.25,0.5,0.125,0.0625],"start":1.25}])");
    EXPECT_EQ(mcp::pauses({{1, 2.5}}).dump(), R"([{"duration":1.5,"end":2.5,"start":1.0}])");
}

}  // namespace
