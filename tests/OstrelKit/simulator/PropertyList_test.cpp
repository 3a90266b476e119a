#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "OstrelKit/simulator/PropertyList.h"
#include "support/ManyKeysList.h"

using namespace ostrel;

namespace property_list_test {

using Value = PropertyList::Value;
using Kind = PropertyList::Error::Kind;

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

// A binary list of `objects` (their bytes, referring to each other by
// number), `top` the first one read; offsets and numbers as wide as needed.
std::string binaryOf(const std::vector<std::string>& objects, uint64_t top = 0) {
    std::string b = "bplist00";
    std::vector<size_t> at;
    for (const std::string& o : objects) {
        at.push_back(b.size());
        b += o;
    }
    const uint64_t table = b.size();
    const int wide = table > 65535 ? 4 : table > 255 ? 2 : 1;
    for (size_t a : at)
        for (int i = wide - 1; i >= 0; --i) b.push_back(char(a >> (8 * i)));
    std::string trailer(32, '\0');
    trailer[6] = char(wide);
    trailer[7] = objects.size() > 255 ? 2 : 1;
    for (int i = 0; i < 8; ++i) {
        trailer[size_t(8 + i)] = char(uint64_t(objects.size()) >> (56 - 8 * i));
        trailer[size_t(16 + i)] = char(top >> (56 - 8 * i));
        trailer[size_t(24 + i)] = char(table >> (56 - 8 * i));
    }
    return b + trailer;
}

// A list of references, each as wide as a list of `count` objects needs.
std::string arrayOf(std::initializer_list<size_t> refs, size_t count) {
    std::string o = bytes({0xA0 | int(refs.size())});
    for (size_t r : refs) o += count > 255 ? bytes({int(r >> 8), int(r & 0xFF)}) : bytes({int(r)});
    return o;
}

std::string dateOf(double since2001) {
    uint64_t bits = 0;
    std::memcpy(&bits, &since2001, 8);
    std::string o = bytes({0x33});
    for (int i = 0; i < 8; ++i) o.push_back(char(bits >> (56 - 8 * i)));
    return o;
}

// `levels` lists, each holding the next one twice: 2^levels values once
// written out, from a few bytes a level.
std::string doubling(size_t levels) {
    std::vector<std::string> objects;
    for (size_t i = 0; i < levels; ++i) objects.push_back(arrayOf({i + 1, i + 1}, levels + 1));
    objects.push_back(bytes({0x10, 7}));
    return binaryOf(objects);
}

Value doubled(size_t levels) {
    Value v = 7;
    for (size_t i = 0; i < levels; ++i) v = Value{v, v};
    return v;
}

TEST(PropertyList, ASharedObjectIsReadOnceAndAListHoldingItselfIsRefused) {
    // 44 bytes: one dictionary that is its own key and its own value.
    const std::string bomb = binaryOf({bytes({0xD1, 0, 0})});
    ASSERT_EQ(bomb.size(), 44u);
    const auto bombed = PropertyList::read(bomb);
    ASSERT_FALSE(bombed);
    EXPECT_EQ(bombed.error(), (PropertyList::Error{Kind::wrongKind, "The property list has a dictionary where a "
                                                                    "dictionary's key, a text, belongs."}));
    // Holding itself as a value, at once or further down.
    const std::string holds = "The property list refers to itself: its object 0 is inside itself.";
    for (const std::string& itself : {binaryOf({bytes({0xD1, 1, 0}), bytes({0x51, 'k'})}),
                                      binaryOf({arrayOf({0, 0}, 1)}),
                                      binaryOf({arrayOf({1}, 3), arrayOf({2}, 3), arrayOf({0}, 3)})}) {
        const auto refused = PropertyList::read(itself);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error(), (PropertyList::Error{Kind::holdsItself, holds}));
    }

    // Shared, not holding itself: read whole, each object once, so at
    // once; past the count of values once written out it is refused.
    const auto ten = PropertyList::read(doubling(10));
    ASSERT_TRUE(ten) << ten.error().message;
    EXPECT_EQ(*ten, doubled(10));
    const auto forty = PropertyList::read(doubling(40));
    ASSERT_FALSE(forty);
    EXPECT_EQ(forty.error(), (PropertyList::Error{Kind::tooLarge,
                                                  "The property list holds more than 1048576 values once read."}));
}

// One text of `size` bytes under `levels` lists, each holding the next one twice.
std::string doublingText(size_t levels, size_t size) {
    std::vector<std::string> objects;
    for (size_t i = 0; i < levels; ++i) objects.push_back(arrayOf({i + 1, i + 1}, levels + 1));
    std::string text = bytes({0x5F, 0x12, int(size >> 24), int((size >> 16) & 0xFF), int((size >> 8) & 0xFF),
                              int(size & 0xFF)});
    objects.push_back(text + std::string(size, 'x'));
    return binaryOf(objects);
}

TEST(PropertyList, TheBytesASharedTextBuildsAreCapped) {
    // Few values, but each use copies the text: refused before it is built.
    const std::string refusal = "The property list holds more than 16777216 bytes once read.";
    struct Case {
        size_t levels, size;
    };
    for (const Case c : {Case{12, 16384}, Case{16, 65536}, Case{40, 100}}) {
        const std::string list = doublingText(c.levels, c.size);
        const auto refused = PropertyList::read(list);
        ASSERT_FALSE(refused) << c.levels << " levels of " << c.size << " bytes (" << list.size() << " bytes)";
        EXPECT_EQ(refused.error(), (PropertyList::Error{Kind::tooLarge, refusal}));
    }
    // Inside the cap it reads whole.
    const auto small = PropertyList::read(doublingText(6, 4096));
    ASSERT_TRUE(small) << small.error().message;
    Value v = std::string(4096, 'x');
    for (int i = 0; i < 6; ++i) v = Value::array({v, v});
    EXPECT_TRUE(*small == v);  // too long to print
}

TEST(PropertyList, NestingIsCappedWhereverASharedObjectIsUsed) {
    // A chain of lists, empty at its end.
    auto chain = [](size_t first, size_t length, size_t end, size_t count) {
        std::vector<std::string> out;
        for (size_t i = 0; i < length; ++i) out.push_back(arrayOf({i + 1 < length ? first + i + 1 : end}, count));
        return out;
    };
    const size_t count = 1 + 150 + 120 + 1;
    std::vector<std::string> objects{arrayOf({1, 151}, count)};
    for (auto& o : chain(1, 150, count - 1, count)) objects.push_back(o);
    // The second chain ends in the first one, read before at a lesser depth.
    for (auto& o : chain(151, 120, 1, count)) objects.push_back(o);
    objects.push_back(bytes({0xA0}));
    const auto deep = PropertyList::read(binaryOf(objects));
    ASSERT_FALSE(deep);
    EXPECT_EQ(deep.error(), (PropertyList::Error{Kind::tooDeep, "The property list nests deeper than 256 levels."}));

    objects[0] = arrayOf({1}, count);
    EXPECT_TRUE(PropertyList::read(binaryOf(objects)));
}

TEST(PropertyList, EachKindIsReadByItsOwnRule) {
    // A date where a dictionary's key belongs, a date far past any year.
    const std::string dateKey = binaryOf({bytes({0xD1, 1, 2}), dateOf(1e300), bytes({0x51, 'x'})});
    const auto refused = PropertyList::read(dateKey);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), (PropertyList::Error{Kind::wrongKind,
                                                    "The property list has a date where a dictionary's key, a text, "
                                                    "belongs."}));
    EXPECT_EQ(PropertyList::read(binaryOf({bytes({0xD1, 1, 2}), bytes({0x10, 3}), bytes({0x51, 'x'})})).error().kind,
              Kind::wrongKind);

    // A date is a date, never a text, in the binary and the XML forms.
    const auto dates = PropertyList::read(binaryOf({bytes({0xD3, 1, 2, 3, 4, 5, 6}), bytes({0x51, 'a'}),
                                                    bytes({0x51, 'b'}), bytes({0x51, 'c'}), dateOf(0),
                                                    dateOf(-86400.5), dateOf(757382400)}));
    ASSERT_TRUE(dates) << dates.error().message;
    EXPECT_FALSE((*dates)["a"].is_string());
    EXPECT_EQ(PropertyList::dateText((*dates)["a"]), "2001-01-01T00:00:00Z");
    EXPECT_EQ(PropertyList::dateText((*dates)["b"]), "2000-12-30T23:59:59Z");
    EXPECT_EQ(PropertyList::dateText((*dates)["c"]), "2025-01-01T00:00:00Z");
    const auto xml =
        PropertyList::read("<plist><dict><key>d</key><date>2024-05-01T10:00:00Z</date></dict></plist>");
    ASSERT_TRUE(xml);
    EXPECT_EQ(PropertyList::dateText((*xml)["d"]), "2024-05-01T10:00:00Z");
    EXPECT_EQ(PropertyList::dateText(Value("2024-05-01T10:00:00Z")), std::nullopt);

    // A date no calendar tells, and what is no number, are refused as dates.
    for (double bad : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(PropertyList::read(binaryOf({dateOf(bad)})).error().kind, Kind::unreadable) << bad;
}

// Each key is found at once, not by walking the keys before it: a dictionary
// of 160,000 keys reads whole in each form, in its order, a repeated key
// taking its last value where it first stood.
TEST(PropertyList, ADictionaryOfManyKeysReadsWholeInEachForm) {
    using fixtures::ListForm;
    constexpr size_t keys = 160000;
    for (const ListForm form : {ListForm::binary, ListForm::xml, ListForm::text}) {
        SCOPED_TRACE(int(form));
        const auto read = PropertyList::read(fixtures::manyKeysList(form, keys, true));
        ASSERT_TRUE(read) << read.error().message;
        ASSERT_TRUE(read->is_object());
        ASSERT_EQ(read->size(), keys);
        const Value yes = form == ListForm::text ? Value("yes") : Value(true);
        const Value no = form == ListForm::text ? Value("no") : Value(false);
        size_t i = 0;
        for (const auto& [key, value] : read->items()) {
            ASSERT_EQ(key, fixtures::manyKeysKey(i));
            ASSERT_EQ(value, i == 0 ? no : yes) << key;
            ++i;
        }
    }
}

}  // namespace property_list_test
