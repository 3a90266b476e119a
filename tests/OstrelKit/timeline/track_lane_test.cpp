#include <gtest/gtest.h>

#include "OstrelKit/timeline/TrackLane.h"

using namespace ostrel;

TEST(TrackLane, Table) {
    struct Case {
        TrackLane lane;
        const char* raw;
        const char* title;
        bool canSwitchOff;
    };
    using enum TrackLane;
    const Case cases[] = {
        {titles, "titles", "Titles", true},       {captions, "captions", "Captions", true},
        {camera, "camera", "Camera", true},       {device, "device", "Device", true},
        {rotation, "rotation", "Rotation", true}, {blur, "blur", "Blur", false},
        {video, "video", "Video", false},         {taps, "taps", "Taps", true},
        {music, "music", "Music", true},          {voice, "voice", "Voice", true},
        {effects, "effects", "Sound Effects", true}, {cover, "cover", "Cover", true},
    };
    auto all = allCases<TrackLane>();
    ASSERT_EQ(all.size(), std::size(cases));
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(all[i], c.lane);
        EXPECT_EQ(rawValue(c.lane), c.raw);
        EXPECT_EQ(fromRawValue<TrackLane>(c.raw), c.lane);
        EXPECT_EQ(title(c.lane), c.title);
        EXPECT_EQ(canSwitchOff(c.lane), c.canSwitchOff) << c.raw;
    }
    EXPECT_EQ(fromRawValue<TrackLane>("Titles"), std::nullopt);
    EXPECT_EQ(title(*fromRawValue<TrackLane>("effects")), "Sound Effects");
}

TEST(TrackLane, FromAudioLane) {
    EXPECT_EQ(trackLane(AudioLane::music), TrackLane::music);
    EXPECT_EQ(trackLane(AudioLane::voice), TrackLane::voice);
    EXPECT_EQ(trackLane(AudioLane::effects), TrackLane::effects);
}

TEST(BackgroundMode, Table) {
    struct Case {
        BackgroundMode mode;
        const char* raw;
        const char* title;
    };
    using enum BackgroundMode;
    const Case cases[] = {
        {auto_, "auto", "Automatic"}, {gradient, "gradient", "Gradient"}, {solid, "solid", "Solid Colour"},
        {image, "image", "Image"},    {video, "video", "Video"},          {blur, "blur", "Blurred Video"},
        {transparent, "transparent", "Transparent"},
    };
    auto all = allCases<BackgroundMode>();
    ASSERT_EQ(all.size(), std::size(cases));
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i], cases[i].mode);
        EXPECT_EQ(id(cases[i].mode), cases[i].raw);
        EXPECT_EQ(title(cases[i].mode), cases[i].title);
        EXPECT_EQ(*json::decode<BackgroundMode>("\"" + std::string(cases[i].raw) + "\""), cases[i].mode);
    }
}

TEST(BackgroundMode, NamesAreCaseSensitive) {
    for (const char* text : {"\"Gradient\"", "\"blurred\"", "\"\"", "1"}) {
        auto r = json::decode<BackgroundMode>(text);
        EXPECT_FALSE(r.ok()) << text;
    }
    auto r = json::decode<BackgroundMode>("\"Solid\"");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error().description(), "Cannot initialize BackgroundMode from invalid String value Solid");
}
