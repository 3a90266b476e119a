// The editor's sources never type a key the mac way into a text a person
// reads: a string literal holding ⌘, ⌥ or ⇧ is a lone key equivalent (a
// command's binding, which the key table turns into Linux's keys and text),
// never words around one. The agents' texts are left as they are written.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptTree.h"

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 4> kModifierGlyphs = {"\u2303", "\u2325", "\u21E7", "\u2318"};
constexpr std::array<std::string_view, 3> kShownNever = {"\u2325", "\u21E7", "\u2318"};
constexpr std::array<std::string_view, 8> kNamedKeys = {"Space", "Esc", "Home", "End", "Tab", "Return", "F5", "F11"};

struct Literal {
    std::string text;  // with the glyphs' \u escapes read
    int line = 0;
};

// Reads \uXXXX escapes; other escapes stay as written.
std::string unescaped(std::string_view raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 5 < raw.size() && raw[i + 1] == 'u') {
            const unsigned code = std::stoul(std::string(raw.substr(i + 2, 4)), nullptr, 16);
            if (code < 0x80) {
                out += char(code);
            } else if (code < 0x800) {
                out += char(0xC0 | (code >> 6));
                out += char(0x80 | (code & 0x3F));
            } else {
                out += char(0xE0 | (code >> 12));
                out += char(0x80 | ((code >> 6) & 0x3F));
                out += char(0x80 | (code & 0x3F));
            }
            i += 5;
            continue;
        }
        if (raw[i] == '\\' && i + 1 < raw.size()) {
            out += raw.substr(i, 2);
            ++i;
            continue;
        }
        out += raw[i];
    }
    return out;
}

// The string literals of a C++ source, comments and character literals left out.
std::vector<Literal> literals(const std::string& src) {
    std::vector<Literal> out;
    int line = 1;
    for (size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
        } else if (src.compare(i, 2, "//") == 0) {
            i = std::min(src.find('\n', i), src.size()) - 1;
        } else if (src.compare(i, 2, "/*") == 0) {
            const size_t end = std::min(src.find("*/", i + 2), src.size());
            for (size_t j = i; j < end; ++j) line += src[j] == '\n';
            i = end + 1;
        } else if (c == 'R' && src.compare(i + 1, 1, "\"") == 0) {
            const size_t open = src.find('(', i);
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const size_t end = std::min(src.find(close, open), src.size());
            out.push_back({src.substr(open + 1, end - open - 1), line});
            for (size_t j = i; j < end; ++j) line += src[j] == '\n';
            i = end + close.size() - 1;
        } else if (c == '\'') {
            // A digit separator (1'000) is no character literal.
            if (i > 0 && std::isxdigit(static_cast<unsigned char>(src[i - 1]))) continue;
            size_t j = i + 1;
            while (j < src.size() && src[j] != '\'') j += src[j] == '\\' ? 2 : 1;
            i = j;
        } else if (c == '"') {
            size_t j = i + 1;
            while (j < src.size() && src[j] != '"') j += src[j] == '\\' ? 2 : 1;
            out.push_back({unescaped(std::string_view(src).substr(i + 1, j - i - 1)), line});
            i = j;
        }
    }
    return out;
}

bool hasShownNever(std::string_view text) {
    for (auto g : kShownNever)
        if (text.find(g) != std::string_view::npos) return true;
    return false;
}

// "⌥⇧⌘S", "⌘⌫", "⇧⌘Space": modifiers, then one key; or a modifier alone,
// as the key table reads them.
bool loneKey(std::string_view text) {
    if (text.empty()) return false;
    for (bool found = true; found;) {
        found = false;
        for (auto g : kModifierGlyphs)
            if (text.starts_with(g)) {
                text.remove_prefix(g.size());
                found = true;
            }
    }
    if (text.empty()) return true;
    for (auto k : kNamedKeys)
        if (text == k) return true;
    // One character, of one to four bytes.
    const auto lead = static_cast<unsigned char>(text.front());
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text.size() == length;
}

TEST(KeyTexts, NoTextTheWindowShowsTypesAKeyTheMacWay) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(scripttest::kSource / "NimbaloApp")) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
        const std::string rel = fs::relative(path, scripttest::kSource).generic_string();
        if (rel.find("/agent/") != std::string::npos) continue;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        for (const auto& literal : literals(text.str()))
            if (hasShownNever(literal.text) && !loneKey(literal.text))
                found.push_back(rel + ":" + std::to_string(literal.line) + ": \"" + literal.text + "\"");
    }
    std::string list;
    for (const auto& f : found) list += f + "\n";
    EXPECT_TRUE(found.empty()) << list;
}

TEST(KeyTexts, TellsALoneKeyFromWordsAroundOne) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"\u2325\u21E7\u2318S", true}, {"\u2318\u232B", true}, {"\u21E7\u2318Space", true}, {"\u2318", true},
        {"\u2325-drag", false},        {"(\u2318V)", false},   {"press \u2318V", false},     {"\u2318VV", false},
    };
    for (const auto& [text, lone] : cases) EXPECT_EQ(loneKey(text), lone) << text;
    const auto read = literals("a = \"x\\u2318B\"; // \"\\u2325 in a comment\"\nb = '\"'; c = R\"(\u21E7 raw)\";");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].text, "x\u2318B");
    EXPECT_EQ(read[1].text, "\u21E7 raw");
    EXPECT_EQ(read[1].line, 2);
}

}  // namespace
