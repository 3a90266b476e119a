#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../project/TempFolder.h"
#include "OstrelKit/timeline/TouchImport.h"

using namespace ostrel;

namespace touch_import_test {
namespace {

using Track = std::vector<TouchPoint>;

std::vector<Track> tracksOf(const TouchSet& set) {
    std::vector<Track> out;
    for (const auto& t : set.tracks) out.push_back(t.points);
    return out;
}

// A tap as the import makes it: the point and the same place 0.1 s later.
Track tap(float t, float x, float y) {
    return {{t, x, y}, {float(double(t) + 0.1), x, y}};
}

const Size phone{1170, 2532};

}  // namespace

TEST(TouchImport, BuildsTracks) {
    struct Case {
        const char* name;
        const char* log;
        Size frame;
        std::vector<Track> tracks;
    };
    const Case cases[] = {
        {"empty log", "[]", phone, {}},
        {"one drag", R"([{"t":1.0,"x":0.1,"y":0.2,"phase":"began"},{"t":1.1,"x":0.2,"y":0.2,"phase":"moved"},
                         {"t":1.2,"x":0.3,"y":0.2,"phase":"ended"}])",
         phone, {{{1.0f, 0.1f, 0.2f}, {1.1f, 0.2f, 0.2f}, {1.2f, 0.3f, 0.2f}}}},
        {"the same drag listed backwards",
         R"([{"t":1.2,"x":0.3,"y":0.2,"phase":"ended"},{"t":1.1,"x":0.2,"y":0.2,"phase":"moved"},
             {"t":1.0,"x":0.1,"y":0.2,"phase":"began"}])",
         phone, {{{1.0f, 0.1f, 0.2f}, {1.1f, 0.2f, 0.2f}, {1.2f, 0.3f, 0.2f}}}},
        {"two beginnings", R"([{"t":1,"x":0.1,"y":0.1,"phase":"began"},{"t":2,"x":0.5,"y":0.5,"phase":"began"},
                              {"t":3,"x":0.6,"y":0.5,"phase":"moved"}])",
         phone, {tap(1, 0.1f, 0.1f), {{2, 0.5f, 0.5f}, {3, 0.6f, 0.5f}}}},
        {"move and end without a beginning",
         R"([{"t":1,"x":0.1,"y":0.1,"phase":"move"},{"t":2,"x":0.2,"y":0.1,"phase":"up"},
             {"t":3,"x":0.3,"y":0.3,"phase":"end"}])",
         phone, {{{1, 0.1f, 0.1f}, {2, 0.2f, 0.1f}}, tap(3, 0.3f, 0.3f)}},
        {"phases lowercased; others are taps",
         R"([{"t":1,"x":0.1,"y":0.1,"phase":"Began"},{"t":2,"x":0.2,"y":0.2,"phase":"CANCELLED"},
             {"t":3,"x":0.3,"y":0.3,"phase":"canceled"},{"t":4,"x":0.4,"y":0.4},
             {"t":5,"x":0.5,"y":0.5,"phase":7},{"t":6,"x":0.6,"y":0.6,"phase":"Down","extra":[1]}])",
         phone, {{{1, 0.1f, 0.1f}, {2, 0.2f, 0.2f}}, tap(3, 0.3f, 0.3f), tap(4, 0.4f, 0.4f),
                 tap(5, 0.5f, 0.5f), tap(6, 0.6f, 0.6f)}},
        {"a tap inside a drag comes first",
         R"([{"t":1,"x":0.1,"y":0.1,"phase":"start"},{"t":1.5,"x":0.9,"y":0.9},
             {"t":2,"x":0.2,"y":0.1,"phase":"ended"}])",
         phone, {tap(1.5f, 0.9f, 0.9f), {{1, 0.1f, 0.1f}, {2, 0.2f, 0.1f}}}},
        {"pixels", R"([{"t":0,"x":585,"y":1266}])", phone, {tap(0, 0.5f, 0.5f)}},
        {"one pixel position makes all pixels",
         R"([{"t":0,"x":0.5,"y":0.5},{"t":1,"x":1,"y":2}])", {100, 200},
         {tap(0, 0.005f, 0.0025f), tap(1, 0.01f, 0.01f)}},
        {"fractions need no frame", R"([{"t":0,"x":1,"y":-0.5}])", {0, 0}, {tap(0, 1, -0.5f)}},
        {"a one-pixel frame divides by one", R"([{"t":0,"x":3,"y":4}])", {1, 1}, {tap(0, 3, 4)}},
    };
    for (const auto& c : cases) {
        auto set = TouchImport::read(c.log, c.frame);
        ASSERT_TRUE(set) << c.name << ": " << set.error().description();
        EXPECT_EQ(tracksOf(*set), c.tracks) << c.name;
        EXPECT_EQ(set->source, TouchSource::imported) << c.name;
        EXPECT_EQ(set->indicatorRadius, 0) << c.name;
        EXPECT_FALSE(set->pointer) << c.name;
    }
}

TEST(TouchImport, RefusesBadLogs) {
    const std::string notArray = "tap log: expected an array of {t, x, y, phase} objects";
    auto entry = [](int n) { return "tap log: entry " + std::to_string(n) + " needs numeric t, x and y"; };
    struct Case {
        std::string log;
        Size frame;
        TouchErrorKind kind;
        std::string description;
    };
    const Case cases[] = {
        {R"({"t":1})", phone, TouchErrorKind::badLog, notArray},
        {R"([{"t":1,"x":0,"y":0}, 2])", phone, TouchErrorKind::badLog, notArray},
        {R"([[1, 0, 0]])", phone, TouchErrorKind::badLog, notArray},
        {R"("taps")", phone, TouchErrorKind::badLog, notArray},
        {R"([{"t":1,"x":"0.5","y":0}])", phone, TouchErrorKind::badLog, entry(1)},
        {R"([{"t":1,"x":0,"y":0},{"t":2,"x":0,"y":0},{"t":3,"x":0}])", phone, TouchErrorKind::badLog, entry(3)},
        {R"([{"t":true,"x":0,"y":0}])", phone, TouchErrorKind::badLog, entry(1)},
        {R"([{"t":1,"x":null,"y":0}])", phone, TouchErrorKind::badLog, entry(1)},
        {R"([{"t":1e39,"x":0,"y":0}])", phone, TouchErrorKind::badLog, entry(1)},
        {R"([{"t":1,"x":0,"y":0},{"t":1,"x":-3.5e38,"y":0}])", phone, TouchErrorKind::badLog, entry(2)},
        // Beyond a double: the JSON reader itself refuses the number.
        {R"([{"t":1e999,"x":0,"y":0}])", phone, TouchErrorKind::json, "The given data was not valid JSON."},
        {R"([{"t":1,"x":585,"y":1266}])", {0, 0}, TouchErrorKind::badLog,
         "tap log: positions are in pixels but the recording's frame size is not known"},
        {R"([{"t":1,"x":585,"y":1266}])", {NAN, 2532}, TouchErrorKind::badLog,
         "tap log: positions are in pixels but the recording's frame size is not known"},
        {"[{", phone, TouchErrorKind::json, "The given data was not valid JSON."},
        {"", phone, TouchErrorKind::json, "The given data was not valid JSON."},
    };
    for (const auto& c : cases) {
        auto set = TouchImport::read(c.log, c.frame);
        ASSERT_FALSE(set) << c.log;
        EXPECT_EQ(set.error().kind, c.kind) << c.log;
        EXPECT_EQ(set.error().description(), c.description) << c.log;
    }
}

TEST(TouchImport, LoadsFiles) {
    TempFolder dir;
    auto set = TouchImport::load(dir.file("taps.json", R"([{"t":2,"x":0.5,"y":0.5}])"), phone);
    ASSERT_TRUE(set);
    EXPECT_EQ(tracksOf(*set), std::vector<Track>{tap(2, 0.5f, 0.5f)});

    auto missing = TouchImport::load(dir / "none.json", phone);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, TouchErrorKind::file);
    EXPECT_EQ(missing.error().description(), "The file “none.json” couldn't be opened because there is no such file.");

    // Too large a file is refused before it is read (a sparse file costs no disk).
    const auto big = dir.file("big.json", "[");
    std::filesystem::resize_file(big, TouchImport::maxFileBytes + 1);
    auto tooBig = TouchImport::load(big, phone);
    ASSERT_FALSE(tooBig);
    EXPECT_EQ(tooBig.error().description(), "tap log: the file is larger than 32 MB");
}

}  // namespace touch_import_test
