#include "OstrelKit/records/LocationJson.h"

#include <cctype>

#include "OstrelKit/platform/Utf8.h"

namespace ostrel {

namespace {

// Characters a URL path carries unescaped.
bool pathAllowed(unsigned char c) {
    if (std::isalnum(c)) return true;
    switch (c) {
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',':
    case '-': case '.': case '/': case ':': case '=': case '@': case '_': case '~': return true;
    default: return false;
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decodes a URL path; none for a broken escape, a control character
// or a NUL, which no file path holds.
std::optional<std::string> decodedPath(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) return std::nullopt;
        if (c != '%') {
            out += char(c);
            continue;
        }
        if (i + 2 >= s.size()) return std::nullopt;
        int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

std::string fileUrlText(const std::filesystem::path& location) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string path = location.is_absolute() ? location.string() : std::filesystem::absolute(location).string();
    std::string out = "file://";
    for (unsigned char c : path) {
        if (pathAllowed(c)) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::optional<std::filesystem::path> fileUrlPath(std::string_view text) {
    std::string_view rest;
    if (startsWithNoCase(text, "file://")) {
        rest = text.substr(7);
        size_t slash = rest.find('/');
        if (slash == std::string_view::npos) return std::nullopt;
        std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !(host.size() == 9 && startsWithNoCase(host, "localhost"))) return std::nullopt;
        rest = rest.substr(slash);
    } else if (!text.empty() && text.front() == '/') {
        rest = text;
    } else {
        return std::nullopt;
    }
    // A query or fragment is not part of the file's path.
    rest = rest.substr(0, rest.find_first_of("?#"));
    auto path = decodedPath(rest);
    if (!path) return std::nullopt;
    return std::filesystem::path(*path);
}

namespace {

constexpr std::string_view keptRoot = "/dev/null/";

}  // namespace

std::filesystem::path keptLocation(std::string_view text) { return std::string(keptRoot) + std::string(text); }

std::optional<std::string> keptText(const std::filesystem::path& location) {
    const std::string& s = location.native();
    if (!s.starts_with(keptRoot)) return std::nullopt;
    return s.substr(keptRoot.size());
}

std::string pathText(const std::filesystem::path& path) {
    return utf8::valid(path.native()) ? path.native() : fileUrlText(path);
}

std::filesystem::path pathOfText(std::string_view text) {
    // Only what pathText escapes: a UTF-8 text stays the path it always was.
    if (startsWithNoCase(text, "file:"))
        if (auto path = fileUrlPath(text); path && !utf8::valid(path->native())) return *path;
    return std::filesystem::path(std::string(text));
}

std::filesystem::path locationOf(std::string_view text) {
    if (startsWithNoCase(text, "file:"))
        // A file URL into the kept root would read back as a kept text of another form.
        if (auto path = fileUrlPath(text); path && !keptText(*path)) return *path;
    return keptLocation(text);
}

std::string locationText(const std::filesystem::path& location) {
    if (auto text = keptText(location)) return *text;
    return fileUrlText(location);
}

}  // namespace ostrel

namespace ostrel::json {

std::filesystem::path location(const Value& v) { return locationOf(as<std::string>(v)); }

std::filesystem::path reqLocation(const Value& obj, std::string_view key) {
    return locationOf(req<std::string>(obj, key));
}

std::optional<std::filesystem::path> maybeLocation(const Value& obj, std::string_view key) {
    auto text = maybe<std::string>(obj, key);
    if (!text) return std::nullopt;
    return locationOf(*text);
}

void putLocation(Value& obj, std::string_view key, const std::filesystem::path& location) {
    obj[std::string(key)] = locationText(location);
}

void putLocation(Value& obj, std::string_view key, const std::optional<std::filesystem::path>& location) {
    if (location) putLocation(obj, key, *location);
}

}  // namespace ostrel::json
