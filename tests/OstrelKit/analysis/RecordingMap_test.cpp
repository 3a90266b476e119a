// The map of a recording from its detected activity, still stretches and
// touches, with the text of grabbed frames faked by their times.
#include <gtest/gtest.h>

#include <map>

#include "OstrelKit/analysis/RecordingAnalysis.h"

namespace ostrel::RecordingAnalysis {
namespace {

Activity screenChangeAt(double t) { return {t, t + 0.2, {0, 0, 1, 1}, Activity::Kind::screen}; }
TouchTrack touchFrom(double a, double b, float reach = 0) {
    return TouchTrack{{{float(a), 0.5f, 0.5f}, {float(b), 0.5f + reach, 0.5f}}};
}

// Frames stamped with their time; titles looked up by the screen's start.
struct FakeMapReading {
    std::map<double, Heading> headings;  // by the first frame time at or after the key
    Reading reading() const {
        Reading r;
        r.frames = [](const std::vector<double>& times) {
            std::vector<std::shared_ptr<const VideoFrame>> out;
            for (double t : times) {
                auto f = VideoFrame::make(2, 2);
                f->time = t;
                out.push_back(std::move(f));
            }
            return out;
        };
        r.heading = [this](const VideoFrame& f) {
            Heading h;
            for (const auto& [from, value] : headings)
                if (f.time >= from) h = value;
            return h;
        };
        r.prominent = [](const VideoFrame&) { return std::optional<std::string>("Results"); };
        return r;
    }
};

TEST(RecordingMap, ScreenChangesMergeAndKeepClearOfTheEnds) {
    EXPECT_EQ(screenChanges({screenChangeAt(2.0), screenChangeAt(2.5)}, 10), std::vector<double>{2.5});
    EXPECT_EQ(screenChanges({screenChangeAt(2.6), screenChangeAt(2.0)}, 10), (std::vector<double>{2.0, 2.6}));
    EXPECT_EQ(screenChanges({screenChangeAt(0.2), screenChangeAt(9.75), screenChangeAt(5)}, 10), std::vector<double>{5});
    const RecordingMap plain = assemble({10, {}, {{1, 3}}, {}}, FakeMapReading{}.reading());
    ASSERT_EQ(plain.screens.size(), 1u);
    EXPECT_EQ(plain.screens[0].start, 0);
    EXPECT_EQ(plain.screens[0].end, 10);
    EXPECT_TRUE(plain.moments.empty());
    EXPECT_EQ(plain.still, (std::vector<RecordingMap::Span>{{1, 3, std::nullopt}}));
}

TEST(RecordingMap, TapsOpenScreensShortlyAfter) {
    FakeMapReading fake;
    fake.headings = {{0, {"Home", {}}}, {5.0, {"Settings", {"Wi-Fi"}}}};
    const auto opens = [&](double screen) {
        const RecordingMap m = assemble({10, {screenChangeAt(screen)}, {}, {touchFrom(3.0, 3.5)}}, fake.reading());
        return m.taps.at(0).opens;
    };
    EXPECT_EQ(opens(5.0), "Settings");
    EXPECT_EQ(opens(5.1), std::nullopt);

    const RecordingMap m = assemble({10, {screenChangeAt(5.0)}, {}, {touchFrom(3.0, 3.5)}}, fake.reading());
    ASSERT_EQ(m.screens.size(), 2u);
    EXPECT_EQ(m.screens[1].title, "Settings");
    EXPECT_EQ(m.screens[1].words, std::vector<std::string>{"Wi-Fi"});
    // The opened screen makes no moment of its own.
    ASSERT_EQ(m.moments.size(), 1u);
    EXPECT_EQ(m.moments[0].why, "A tap on the screen, opening \u201CSettings\u201D");
    EXPECT_EQ(m.moments[0].score, 4);

    // The same title before and after: "a new screen", unquoted.
    FakeMapReading same;
    same.headings = {{0, {"Inbox", {}}}};
    const RecordingMap again = assemble({10, {screenChangeAt(4)}, {}, {touchFrom(3.0, 3.5)}}, same.reading());
    EXPECT_EQ(again.moments.at(0).why, "A tap on the screen, opening a new screen");

    // A swipe that brings up nothing, and a screen 2 s after it that counts on its own.
    const RecordingMap swipe = assemble({10, {screenChangeAt(5.6)}, {}, {touchFrom(3.0, 3.5, 0.04f)}}, fake.reading());
    ASSERT_EQ(swipe.moments.size(), 2u);
    EXPECT_EQ(swipe.moments[0].why, "\u201CSettings\u201D comes up");
    EXPECT_EQ(swipe.moments[1].why, "A swipe");
    EXPECT_EQ(swipe.moments[1].score, 1);
    EXPECT_TRUE(swipe.taps[0].isDrag);
    EXPECT_EQ(swipe.taps[0].area, std::nullopt);
}

TEST(RecordingMap, ATapOnANamedControlLeadsTheMoments) {
    FakeMapReading fake;
    fake.headings = {{0, {"Home", {}}}, {5.0, {"Settings", {}}}};
    Reading reading = fake.reading();
    std::vector<std::pair<float, float>> asked;
    reading.locate = [&](const VideoFrame&, float x, float y) {
        asked.push_back({x, y});
        return std::optional<Control>(Control{{0.4, 0.45, 0.2, 0.1}, "Save"});
    };
    const RecordingMap m = assemble({10, {screenChangeAt(5.0)}, {}, {touchFrom(3.0, 3.5)}}, reading);
    ASSERT_EQ(m.taps.size(), 1u);
    EXPECT_EQ(m.taps[0].control, "Save");
    EXPECT_EQ(m.taps[0].area, (Rect{0.4, 0.45, 0.2, 0.1}));
    EXPECT_EQ(asked, (std::vector<std::pair<float, float>>{{0.5f, 0.5f}}));
    ASSERT_EQ(m.moments.size(), 1u);
    EXPECT_EQ(m.moments[0].why, "A tap on \u201CSave\u201D, opening \u201CSettings\u201D");
    EXPECT_EQ(m.moments[0].score, 5);
    EXPECT_EQ(m.moments[0].area, m.taps[0].area);

    // A swipe asks for no control; a rectangle without words names none.
    asked.clear();
    const RecordingMap swipe = assemble({10, {}, {}, {touchFrom(3.0, 3.5, 0.04f)}}, reading);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(swipe.taps.at(0).control, std::nullopt);
    reading.locate = [](const VideoFrame&, float, float) {
        return std::optional<Control>(Control{{0, 0, 1, 0.1}, std::nullopt});
    };
    const RecordingMap plain = assemble({10, {}, {}, {touchFrom(3.0, 3.1)}}, reading);
    EXPECT_EQ(plain.moments.at(0).why, "A tap on the screen");
    EXPECT_EQ(plain.moments.at(0).score, 2);
    EXPECT_EQ(plain.taps.at(0).area, (Rect{0, 0, 1, 0.1}));
}

TEST(RecordingMap, SpotsAndScrollsNearTapsAndTheBestSix) {
    const Activity spot{1.5, 1.6, {0.1f, 0.2f, 0.3f, 0.1f}, Activity::Kind::spot};
    const auto scrollAt = [](double t) { return Activity{t, t + 1, {0, 0, 1, 1}, Activity::Kind::scroll}; };
    const RecordingMap m =
        assemble({20, {spot, scrollAt(3.4), scrollAt(3.6)}, {}, {touchFrom(3.0, 3.1)}}, FakeMapReading{}.reading());
    // The spot is 1.5 s from the tap; the first scroll 0.4 s after it belongs to it.
    ASSERT_EQ(m.moments.size(), 3u);
    EXPECT_EQ(m.moments[0].why, "A tap on the screen");
    EXPECT_EQ(m.moments[1].why, "Part of the screen changes");
    EXPECT_EQ(m.moments[1].area, (Rect{0.1f, 0.2f, 0.3f, 0.1f}));
    EXPECT_EQ(m.moments[2].why, "A scroll to \u201CResults\u201D");
    EXPECT_EQ(m.moments[2].time, 3.6);
    EXPECT_EQ(m.scrolls.size(), 2u);

    // Nine candidate moments of score 1: the six earliest stay.
    std::vector<Activity> spots;
    for (int i = 8; i >= 0; --i) spots.push_back({double(i) + 1, double(i) + 1.1, {0, 0, 0.1f, 0.1f}, Activity::Kind::spot});
    const RecordingMap many = assemble({20, spots, {}, {}}, FakeMapReading{}.reading());
    ASSERT_EQ(many.moments.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(many.moments[i].time, double(i) + 1);
}

TEST(RecordingMap, WithoutFramesNothingIsRead) {
    Reading none;
    none.frames = [](const std::vector<double>& times) {
        return std::vector<std::shared_ptr<const VideoFrame>>(times.size());
    };
    const RecordingMap m = assemble({10, {screenChangeAt(5)}, {}, {}}, none);
    ASSERT_EQ(m.screens.size(), 2u);
    EXPECT_EQ(m.screens[1].title, std::nullopt);
    EXPECT_EQ(m.moments.at(0).why, "A new screen comes up");
}

}  // namespace
}  // namespace ostrel::RecordingAnalysis
