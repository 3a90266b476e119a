#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "OstrelKit/project/BrandKit.h"
#include "OstrelKit/records/LocationJson.h"
#include "OstrelKit/records/NamedEnumCodable.h"
#include "ProjectSamples.h"

using namespace ostrel;
using json::Value;

namespace {

Value parsedRecord(std::string_view text) {
    auto v = json::parse(text);
    EXPECT_TRUE(v.ok()) << text;
    return v.ok() ? *v : Value();
}

template <class T>
T read(std::string_view text) {
    return json::as<T>(parsedRecord(text));
}

// The error text of reading `text` as a T; empty when it reads.
template <class T>
std::string failure(std::string_view text) {
    try {
        (void)read<T>(text);
    } catch (const json::DecodeError& e) {
        return e.what();
    }
    return {};
}

// One stored record: a sample with every key written, and its required keys.
struct Record {
    const char* name;
    Value written;
    std::set<std::string> required;
    std::function<void(const Value&)> read;
    std::function<bool(const Value&)> readsBackEqual;
};

template <class T>
Record record(const char* name, const T& sample, std::set<std::string> required) {
    return {name, json::write(sample), std::move(required), [](const Value& v) { (void)json::as<T>(v); },
            [sample](const Value& v) { return json::as<T>(v) == sample; }};
}

std::vector<Record> records() {
    const auto track = samples::deviceTrack();
    return {
        record("Title", samples::title(), {}),
        record("CameraKeyframe", samples::shot().keys[0], {"at"}),
        record("CameraShot", samples::shot(), {"kind", "start"}),
        record("Callout", samples::callout(), {}),
        record("CardSettings", samples::cards(), {"intro", "outro", "name", "tagline", "duration"}),
        record("AudioClip", samples::audio().clips[0], {"url"}),
        record("AudioSettings", samples::audio(), {}),
        record("TouchSet", samples::touches(), {"tracks", "indicatorRadius", "source"}),
        record("PointerPath", *samples::touches().pointer, {"path", "height", "scale"}),
        record("CaptionWord", samples::captions().cues[0].words[0], {"text", "start", "end"}),
        record("CaptionCue", samples::captions().cues[0], {"id", "start", "end", "text", "words"}),
        record("CaptionStyle", samples::captions().style,
               {"preset", "font", "weight", "size", "position", "textColor", "highlightColor", "highlightWords",
                "background", "backgroundColor", "stroke", "shadow", "anim", "uppercase", "maxWordsPerCue"}),
        record("CaptionTrack", samples::captions(), {"enabled", "cues", "style"}),
        record("DeviceRotation", track.rotationMarkers[0], {"id", "at", "angleDeg", "duration", "rotateContent"}),
        record("DeviceFold", DeviceFold{Uuid::random(), 1, Foldcast::tent, 68, 0.5, false},
               {"id", "at", "ruvi", "foldDeg", "duration"}),
        record("FaceCam", *track.face, {"corner", "size", "rounded", "ring"}),
        record("PrimaryPlacement", PrimaryPlacement{0.1f, 0.2f, 0.3f, 1.5f}, {"posX", "posY", "posZ", "scale"}),
        record("DeviceTrack", track,
               {"id", "name", "url", "start", "duration", "sourceIn", "posX", "posY", "posZ", "scale", "yawDeg",
                "pitchDeg", "rollDeg", "deviceModel", "deviceColor", "deviceSize", "deviceLogo", "flat", "clay",
                "clayColor", "linked", "motion", "motionSpeed", "motionBounce", "crop", "rotationMarkers",
                "censors", "touches", "hidden"}),
        record("CropSettings", CropSettings{0.1f, 0.2f, 0.3f, 0.05f}, {"top", "bottom", "left", "right"}),
        record("Censor", samples::censor(), {"id", "rect", "start", "end", "label", "wholeVideo"}),
        record("SceneChoice", SceneChoice{"loft/v_top_view", 0.8f, "left"}, {"id", "brightness"}),
        record("ClipRef", ClipRef{"/a/b.mov", "b.mov", 3, 1}, {"path", "duration"}),
        record("BrandKit", BrandKit{"Lumen", "/a/logo.png", {1, 0, 0}, Rgb{0, 1, 0}, "Inter", true},
               {"name", "primary", "font", "logoInCorner"}),
    };
}

}  // namespace

// Every key of every record: taking out a required key fails the read, taking
// out any other key still reads; the whole sample reads back equal.
TEST(RecordJson, RequiredKeysOfEveryRecord) {
    for (const auto& r : records()) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(r.readsBackEqual(r.written));
        for (const auto& key : r.required) EXPECT_TRUE(r.written.contains(key)) << key;
        for (auto it = r.written.begin(); it != r.written.end(); ++it) {
            Value without = r.written;
            without.erase(it.key());
            bool failed = false;
            try {
                r.read(without);
            } catch (const json::DecodeError& e) {
                failed = true;
                EXPECT_EQ(e.path(), it.key());
                EXPECT_EQ(e.kind(), json::DecodeErrorKind::keyNotFound);
            }
            EXPECT_EQ(failed, r.required.contains(it.key())) << it.key();
        }
    }
}

TEST(RecordJson, LenientRecordsReadFromAnEmptyObject) {
    Title t = read<Title>("{}");
    Title fresh;
    fresh.id = t.id;
    EXPECT_EQ(t, fresh);
    EXPECT_NE(t.id, read<Title>("{}").id);

    Callout c = read<Callout>("{}");
    Callout plain;
    plain.id = c.id;
    EXPECT_EQ(c, plain);
    EXPECT_EQ(read<AudioSettings>("{}"), AudioSettings());

    CameraShot s = read<CameraShot>(R"({"kind": "custom", "start": 2})");
    EXPECT_EQ(s.kind, CameraMoveKind::keyframes);
    EXPECT_EQ(s.start, 2);
    EXPECT_EQ(s.duration, 3);
    EXPECT_TRUE(s.keys.empty());
    EXPECT_EQ(s.rect, (std::vector<float>{0.25f, 0.3f, 0.5f, 0.3f}));
    EXPECT_FALSE(s.blendOut);
    EXPECT_EQ(read<CameraKeyframe>(R"({"at": 0.5})").keyed, 511);
    CameraKeyframe half = read<CameraKeyframe>(R"({"at": 0.5, "id": null})");
    CameraKeyframe neutral = CameraKeyframe::make(0.5);
    neutral.id = half.id;
    EXPECT_EQ(half, neutral);

    AudioClip clip = read<AudioClip>(R"({"url": "file:///m/a.m4a"})");
    EXPECT_EQ(clip.url, "/m/a.m4a");
    EXPECT_EQ(clip.volume, 0.8f);
    EXPECT_EQ(clip.speed, 1);
    EXPECT_FALSE(clip.duration);
}

TEST(RecordJson, ClampsAfterReading) {
    struct Case {
        const char* text;
        std::function<double(std::string_view)> read;
        double expected;
    };
    auto titleSize = [](std::string_view t) { return double(read<Title>(t).size); };
    auto rotation = [](std::string_view t) { return double(read<Title>(t).rotation); };
    auto calloutDuration = [](std::string_view t) { return read<Callout>(t).duration; };
    auto speed = [](std::string_view t) { return read<AudioClip>(t).speed; };
    const Case cases[] = {
        {R"({"size": 0})", titleSize, 0.005f},
        {R"({"size": 0, "image": "file:///p.png"})", titleSize, 0.02f},
        {R"({"size": 5})", titleSize, 1},
        {R"({"size": 5, "image": "file:///p.png"})", titleSize, 2},
        {R"({"rotation": 270})", rotation, 180},
        {R"({"rotation": -400})", rotation, -180},
        {R"({"shadowBlur": 7})", [](auto t) { return double(read<Title>(t).shadowBlur); }, 3},
        {R"({"strokeWidth": 0})", [](auto t) { return double(read<Title>(t).strokeWidth); }, 0.02f},
        {R"({"x": -3})", [](auto t) { return double(read<Title>(t).x); }, -3},
        {R"({"duration": 0.1})", calloutDuration, 0.3},
        {R"({"duration": 90})", calloutDuration, 60},
        {R"({"start": -2})", [](auto t) { return read<Callout>(t).start; }, 0},
        {R"({"url": "file:///a.m4a", "speed": 10})", speed, 4},
        {R"({"url": "file:///a.m4a", "speed": 0})", speed, 0.25},
        {R"({"url": "file:///a.m4a", "speed": -1})", speed, 0.25},
        {R"({"url": "file:///a.m4a", "volume": 3})", [](auto t) { return double(read<AudioClip>(t).volume); }, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(c.text), c.expected) << c.text;
}

TEST(RecordJson, CalloutTargetsAreBroughtOntoTheScreen) {
    struct Case {
        const char* rect;
        Rect expected;
    };
    const Case cases[] = {
        {"[[-0.5, -0.5], [0.2, 0.2]]", {0, 0, 0.05, 0.02}},
        {"[[0.9, 0.2], [0.4, 0.1]]", {0.9, 0.2, 0.1, 0.1}},
        {"[[0.5, 0.2], [-0.2, 0.1]]", {0.3, 0.2, 0.2, 0.1}},
        {"[[0.5, 0.5], [0.001, 0.1]]", {0.4505, 0.53, 0.1, 0.04}},
    };
    for (const auto& c : cases) {
        Rect r = read<Callout>(std::string(R"({"rect": )") + c.rect + "}").rect;
        EXPECT_NEAR(r.x, c.expected.x, 1e-12) << c.rect;
        EXPECT_NEAR(r.y, c.expected.y, 1e-12) << c.rect;
        EXPECT_NEAR(r.width, c.expected.width, 1e-12) << c.rect;
        EXPECT_NEAR(r.height, c.expected.height, 1e-12) << c.rect;
    }
    EXPECT_EQ(failure<Callout>(R"({"rect": [[0.1, 0.2]]})"),
              "rect: Expected an origin and a size but found 1 values.");
}

TEST(RecordJson, CardsFillMissingKeysFromTheirNeighbours) {
    auto c = read<CardSettings>(R"({"intro": true, "outro": false, "name": "A", "tagline": "T", "duration": 2})");
    EXPECT_EQ(c.outroTagline, "T");
    EXPECT_EQ(c.outroDuration, 2);
    EXPECT_FALSE(c.colors);
    EXPECT_EQ(c.textScale, 1);
    const char* head = R"({"intro": true, "outro": false, "name": "A", "tagline": "T", "duration": 2, )";
    EXPECT_FALSE(read<CardSettings>(std::string(head) + R"("top": {"r": 1, "g": 1, "b": 1}})").colors);
    EXPECT_FALSE(read<CardSettings>(std::string(head) + R"("bottom": "not a colour"})").colors);
    EXPECT_EQ(read<CardSettings>(std::string(head) + R"("layout": null})").layout, CardLayout::logoTop);
    EXPECT_EQ(failure<CardSettings>(std::string(head) + R"("layout": "top"})"),
              "layout: Cannot initialize CardLayout from invalid String value top");

    Value written = json::write(CardSettings());
    std::set<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it) keys.insert(it.key());
    EXPECT_EQ(keys, (std::set<std::string>{"intro", "outro", "name", "tagline", "outroName", "outroTagline",
                                           "duration", "outroDuration", "layout", "textAnim", "logoAnim"}));
}

TEST(RecordJson, LegacyMusicBecomesTheFirstClip) {
    auto a = read<AudioSettings>(R"({"music": "file:///m/Theme.m4a", "musicOffset": 4,
        "clips": [{"url": "file:///m/voice.wav", "lane": 1}]})");
    ASSERT_EQ(a.clips.size(), 2u);
    EXPECT_FALSE(a.music);
    const AudioClip& m = a.clips[0];
    EXPECT_EQ(m.url, "/m/Theme.m4a");
    EXPECT_EQ(m.lane, AudioLane::music);
    EXPECT_TRUE(m.loop);
    EXPECT_EQ(m.sourceIn, 4);
    EXPECT_EQ(m.fadeIn, 0.5);
    EXPECT_EQ(m.fadeOut, 1.5);
    EXPECT_TRUE(m.duck);
    EXPECT_EQ(a.clips[1].lane, AudioLane::voice);
    EXPECT_FALSE(json::write(a).contains("music"));
    EXPECT_EQ(failure<AudioSettings>(R"({"clips": [{"url": "file:///a.wav", "lane": 3}]})"),
              "clips[0].lane: Cannot initialize AudioLane from invalid Int value 3");
}

TEST(RecordJson, OptionalFieldsAreLeftOutWhenUnset) {
    DeviceTrack t;
    t.url = "/a.mov";
    Value v = json::write(t);
    for (const char* key : {"screenOnly", "screenCorner", "enter", "leave", "label", "edits", "lane", "face"})
        EXPECT_FALSE(v.contains(key)) << key;
    EXPECT_EQ(json::as<DeviceTrack>(v), t);
    EXPECT_EQ(v["deviceColor"], "black");
    EXPECT_EQ(v["motion"], "float");

    Value touches = json::write(TouchSet());
    EXPECT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches["source"], "none");
    EXPECT_EQ(json::write(samples::shot())["blendOut"], 0);
    EXPECT_FALSE(json::write(CameraShot())["blendOut"].is_number());
}

TEST(RecordJson, UnknownNamesFailTheirRecord) {
    EXPECT_EQ(failure<Title>(R"({"weight": "black"})"),
              "weight: Cannot initialize TitleWeight from invalid String value black");
    EXPECT_EQ(failure<CameraShot>(R"({"kind": "zoomToArea", "start": 0})"), "kind: unknown value zoomToArea");
    EXPECT_EQ(failure<CameraShot>(R"({"kind": "custom", "start": 0, "keys": [{"at": 0}, {"at": 1, "easing": "Smooth"}]})"),
              "keys[1].easing: Cannot initialize CameraEasing from invalid String value Smooth");
    EXPECT_EQ(failure<CameraShot>(R"({"kind": "orbit", "start": 0, "target": "scene"})"),
              "target: Cannot initialize ShotTarget from invalid String value scene");
    EXPECT_EQ(failure<CameraKeyframe>(R"({"yaw": 3})"), "at: No value associated with key \"at\".");
    EXPECT_EQ(failure<FaceCam>(R"({"corner": "TopLeft", "size": 0.2, "rounded": true,
        "ring": {"r": 1, "g": 1, "b": 1}})"),
              "corner: Cannot initialize FaceCam::Corner from invalid String value TopLeft");
    EXPECT_EQ(failure<TouchSet>(R"({"tracks": [], "indicatorRadius": 0, "source": "recorded"})"),
              "source: Cannot initialize TouchSource from invalid String value recorded");
    EXPECT_EQ(failure<CaptionStyle>(R"({"position": "Bottom"})").substr(0, 8), "preset: ");
}

TEST(RecordJson, LocationsAreFileUrls) {
    struct Case {
        const char* path;
        const char* url;
    };
    const Case cases[] = {
        {"/Users/ann/My Clip.mov", "file:///Users/ann/My%20Clip.mov"},
        {"/a/100%/b#1?.png", "file:///a/100%25/b%231%3F.png"},
        {"/a/caf\xC3\xA9.png", "file:///a/caf%C3%A9.png"},
        {"/a/(x)+y=z,@w~.png", "file:///a/(x)+y=z,@w~.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileUrlText(c.path), c.url);
        EXPECT_EQ(fileUrlPath(c.url), std::filesystem::path(c.path));
    }
    EXPECT_EQ(fileUrlPath("file://localhost/a%20b"), std::filesystem::path("/a b"));
    EXPECT_EQ(fileUrlPath("/plain/path"), std::filesystem::path("/plain/path"));
    for (const char* bad : {"", "relative/x.png", "https://example.com/a.png", "file:///a%2", "file:///a%zz",
                            "file://server/a", "file:///a%00b", "file:///a\tb", "file:"})
        EXPECT_FALSE(fileUrlPath(bad)) << bad;
    EXPECT_FALSE(read<Title>(R"({"image": null})").isPicture());
}

// A location that names no file (another scheme, a bare path, a broken escape)
// never makes its record unreadable: the text is kept, written back as it was,
// and the media reads as missing.
TEST(RecordJson, LocationsThatNameNoFileKeepTheirText) {
    for (const char* text : {"https://example.com/a.png", "/bare/path.png", "relative.png", "file:///a%zz",
                             "file://server/a.png", "", "file:///dev/null/x"}) {
        const Value stored = {{"image", text}};
        const Title title = json::as<Title>(stored);
        ASSERT_TRUE(title.image) << text;
        EXPECT_FALSE(std::filesystem::exists(*title.image)) << text;
        EXPECT_EQ(keptText(*title.image), text);
        EXPECT_EQ(json::write(title).at("image"), text);
    }
    // Required locations too: an audio clip and a device track keep theirs.
    const AudioClip clip = json::as<AudioClip>(Value{{"url", "https://example.com/song.m4a"}});
    EXPECT_EQ(json::write(clip).at("url"), "https://example.com/song.m4a");
    EXPECT_EQ(failure<AudioClip>(R"({"url": 7})").substr(0, 5), "url: ");  // not a text at all
    // A file URL stays the file.
    EXPECT_EQ(*json::as<Title>(Value{{"image", "file:///a%20b.png"}}).image, std::filesystem::path("/a b.png"));
    EXPECT_FALSE(keptText("/a b.png"));
}

TEST(RecordJson, CensorRegionsThroughTheCut) {
    Censor whole = samples::censor();
    Censor span = whole;
    span.wholeVideo = false;
    span.start = 1, span.end = 4;
    EditList cut;
    cut.segments = {EditSegment::make(0, 2), EditSegment::make(3, 5, 2), EditSegment::make(3.5, 3.5, 1, true, 0.8)};
    // Without an edit list each censor keeps its own span.
    auto plain = censorRegions({whole, span}, std::nullopt);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].start, -1e9);
    EXPECT_EQ(plain[0].end, 1e9);
    EXPECT_EQ(plain[1].start, 1);
    EXPECT_EQ(plain[1].x, 0.1f);
    // Through the cut: 1..2 s of the first piece, 3..4 s of the second at
    // double speed, and the freeze whose frame lies inside the span.
    auto regions = censorRegions({whole, span}, cut);
    ASSERT_EQ(regions.size(), 4u);
    EXPECT_EQ(regions[0].start, -1e9);
    EXPECT_EQ(std::pair(regions[1].start, regions[1].end), std::pair(1.0, 2.0));
    EXPECT_EQ(std::pair(regions[2].start, regions[2].end), std::pair(2.0, 2.5));
    EXPECT_EQ(std::pair(regions[3].start, regions[3].end), std::pair(3.0, 3.8));
    span.start = 2.2, span.end = 2.8;  // cut out entirely
    EXPECT_TRUE(censorRegions({span}, cut).empty());
    span.rect = {0.1f, 0.2f};
    EXPECT_TRUE(censorRegions({span}, std::nullopt).empty());
}
