// The board's search for the controls its shots are framed on: which shots
// are searched, at which recording times, and what a find adds.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OstrelKit/media/VideoFrame.h"
#include "trevanta_mcp/project/ControlSearch.h"

using namespace mcp;

TEST(ControlSearch, WhichBoardsAreSearched) {
    const std::pair<const char*, bool> cases[] = {
        {R"([{"frame":"auto"},{"frame":{"control":"General"}}])", true},
        {R"([{"frame":{"control":"General","area":[0,0,1,1]}}])", true},
        {R"([{"frame":{"control":5}}])", false},
        {R"([{"frame":"close"}])", false},
        {R"([3,{"frame":{"control":"General"}}])", false},
        {R"({"frame":{"control":"General"}})", false},
    };
    for (const auto& [shots, searched] : cases) EXPECT_EQ(searchesControls(Value::parse(shots)), searched) << shots;
}

TEST(ControlSearch, ShotsGainTheFirstFindOfTheirWords) {
    // Each frame carries its time as its width in tenths; "General" is read
    // only in frames of 2 s or later, "Absent" never.
    std::vector<std::vector<double>> asked;
    const FramesAt frames = [&](const std::vector<double>& times) {
        asked.push_back(times);
        std::vector<std::shared_ptr<const ostrel::VideoFrame>> out;
        for (double t : times) out.push_back(t < 1 ? nullptr : ostrel::VideoFrame::make(int(t * 10 + 0.5), 1));
        return out;
    };
    const FindWords find = [](const std::string& words,
                              const ostrel::VideoFrame& picture) -> std::optional<ostrel::Rect> {
        if (words != "General" || picture.width() < 20) return std::nullopt;
        return ostrel::Rect{picture.width() / 100.0, 0.5, -0.1, 0.05};
    };
    const Value shots = Value::parse(R"([
        {"from":1.0,"to":4.0,"frame":{"control":"General"}},
        {"from":0.0,"to":1.2,"frame":{"control":"General"}},
        {"from":2.0,"to":2.0,"frame":{"control":"General"}},
        {"from":2.0,"to":3.0,"frame":{"control":"General","area":[0,0,1,1]}},
        {"from":"2","to":3.0,"frame":{"control":"General"}},
        {"from":2.0,"to":3.0,"frame":{"control":"Absent"}},
        {"from":2.0,"to":3.0,"frame":"auto"}
    ])");
    const Value found = withFoundControls(shots, frames, find);
    ASSERT_EQ(found.size(), shots.size());
    // 1.7 s shows nothing yet; 2.5 s, the middle, is the first find, its box
    // turned to its minimum corner.
    const auto& box = found[0]["frame"]["found"];
    ASSERT_EQ(box.size(), 4u);
    EXPECT_NEAR(box[0].get<double>(), 0.15, 1e-9);
    EXPECT_NEAR(box[2].get<double>(), 0.1, 1e-9);
    EXPECT_EQ(found[0]["frame"]["control"], "General");
    for (size_t i = 1; i < found.size(); ++i) EXPECT_EQ(found[i], shots[i]) << i;
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_NEAR(asked[0][0], 1.7, 1e-9);
    EXPECT_NEAR(asked[0][1], 2.5, 1e-9);
    EXPECT_NEAR(asked[0][2], 3.7, 1e-9);
    EXPECT_NEAR(asked[1][0], 0.7, 1e-9);
}
