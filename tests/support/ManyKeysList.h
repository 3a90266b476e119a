#pragma once
// A property list of one dictionary of many distinct keys ("key0", "key1",
// ...), every value true ("yes" in the old text form, which has no kinds),
// in each of the forms. With `repeatFirst` the first key is given once more
// at the end, with false ("no").
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

enum class ListForm : uint8_t { binary, xml, text };

inline std::string manyKeysKey(size_t i) { return "key" + std::to_string(i); }

inline std::string manyKeysList(ListForm form, size_t keys, bool repeatFirst = false) {
    std::string out;
    if (form == ListForm::xml) {
        out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
        for (size_t i = 0; i < keys; ++i) out += "<key>" + manyKeysKey(i) + "</key><true/>\n";
        if (repeatFirst) out += "<key>" + manyKeysKey(0) + "</key><false/>\n";
        return out + "</dict></plist>\n";
    }
    if (form == ListForm::text) {
        out = "{\n";
        for (size_t i = 0; i < keys; ++i) out += manyKeysKey(i) + " = yes;\n";
        if (repeatFirst) out += manyKeysKey(0) + " = no;\n";
        return out + "}\n";
    }
    // Objects: the dictionary, true, false, then the keys, which all values
    // share; three-byte references and four-byte offsets.
    const auto be = [&out](uint64_t v, int width) {
        for (int i = width - 1; i >= 0; --i) out.push_back(char(v >> (8 * i)));
    };
    const size_t entries = keys + (repeatFirst ? 1 : 0);
    out = "bplist00";
    std::vector<uint64_t> at{out.size()};
    out += char(0xDF);  // a dictionary whose count follows as an integer
    out += char(0x12);
    be(entries, 4);
    for (size_t i = 0; i < keys; ++i) be(3 + i, 3);
    if (repeatFirst) be(3, 3);
    for (size_t i = 0; i < keys; ++i) be(1, 3);
    if (repeatFirst) be(2, 3);
    at.push_back(out.size());
    out += char(0x09);
    at.push_back(out.size());
    out += char(0x08);
    for (size_t i = 0; i < keys; ++i) {
        at.push_back(out.size());
        const std::string name = manyKeysKey(i);
        out += char(0x50 | int(name.size()));
        out += name;
    }
    const uint64_t table = out.size();
    for (uint64_t a : at) be(a, 4);
    out += std::string(6, '\0');
    out += char(4);
    out += char(3);
    be(at.size(), 8);
    be(0, 8);
    be(table, 8);
    return out;
}

}  // namespace fixtures
