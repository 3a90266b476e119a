#include <gtest/gtest.h>

#include "OstrelKit/records/OutputChoices.h"

using namespace ostrel;

TEST(OutputAspect, SizeTable) {
    struct Case {
        OutputAspect aspect;
        const char* raw;
        PixelSize uhd, hd;
        bool appStore;
    };
    using enum OutputAspect;
    const Case cases[] = {
        {landscape, "16:9", {3840, 2160}, {1920, 1080}, false},
        {portrait, "9:16", {2160, 3840}, {1080, 1920}, false},
        {social, "4:5", {2160, 2700}, {1080, 1350}, false},
        {square, "1:1", {2160, 2160}, {1080, 1080}, false},
        {appStore886, "appstore-886x1920", {886, 1920}, {886, 1920}, true},
        {appStore1080, "appstore-1080x1920", {1080, 1920}, {1080, 1920}, true},
    };
    ASSERT_EQ(allCases<OutputAspect>().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(allCases<OutputAspect>()[i], c.aspect);
        EXPECT_EQ(rawValue(c.aspect), c.raw);
        EXPECT_EQ(fromRawValue<OutputAspect>(c.raw), c.aspect);
        EXPECT_EQ(size(c.aspect, OutputPreset::uhd4k), c.uhd) << c.raw;
        EXPECT_EQ(size(c.aspect, OutputPreset::hd1080), c.hd) << c.raw;
        EXPECT_EQ(isAppStore(c.aspect), c.appStore) << c.raw;
    }
    EXPECT_EQ(fromRawValue<OutputAspect>("landscape"), std::nullopt);
    EXPECT_EQ(fromRawValue<OutputAspect>("16x9"), std::nullopt);
    EXPECT_TRUE(AppStorePreviewLengths::contains(15) && AppStorePreviewLengths::contains(30));
    EXPECT_FALSE(AppStorePreviewLengths::contains(14.99) || AppStorePreviewLengths::contains(30.01));
}

TEST(OutputAspect, PresetsCodecsAndKinds) {
    EXPECT_EQ(rawValue(OutputPreset::uhd4k), "4k");
    EXPECT_EQ(rawValue(OutputPreset::hd1080), "1080p");
    EXPECT_EQ(shortSide(OutputPreset::uhd4k), 2160);
    struct Codec {
        OutputCodec codec;
        const char* raw;
        const char* ext;
    };
    for (auto c : {Codec{OutputCodec::hevc, "hevc", "mp4"}, Codec{OutputCodec::h264, "h264", "mp4"},
                   Codec{OutputCodec::prores4444, "prores4444", "mov"}}) {
        EXPECT_EQ(rawValue(c.codec), c.raw);
        EXPECT_EQ(fileExtension(c.codec), c.ext);
    }
    EXPECT_EQ(allCases<OutputKind>(), (std::vector{OutputKind::mp4, OutputKind::gif, OutputKind::png}));
}

TEST(OutputAspect, KindFromFileExtension) {
    struct Case {
        const char* file;
        std::optional<OutputKind> kind;
    };
    const Case cases[] = {
        {"/out/demo.mp4", OutputKind::mp4}, {"/out/demo.MOV", OutputKind::mp4},
        {"demo.m4v", OutputKind::mp4},      {"demo.gif", OutputKind::gif},
        {"demo.PNG", OutputKind::png},      {"demo.webm", std::nullopt},
        {"/out/demo", std::nullopt},        {"/out.d/demo", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(outputKind(c.file), c.kind) << c.file;
}

TEST(OutputAspect, StoredAsRawValues) {
    EXPECT_EQ(*json::dump(json::write(OutputAspect::social)), "\"4:5\"");
    auto bad = json::decode<OutputPreset>("\"8k\"");
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().kind(), json::DecodeErrorKind::dataCorrupted);
    EXPECT_EQ(bad.error().description(), "Cannot initialize OutputPreset from invalid String value 8k");
    EXPECT_EQ(*json::decode<OutputAspect>("\"appstore-886x1920\""), OutputAspect::appStore886);
    EXPECT_FALSE(json::decode<OutputAspect>("\"landscape\"").ok());
}
