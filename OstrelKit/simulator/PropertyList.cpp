#include "OstrelKit/simulator/PropertyList.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <charconv>
#include <cstring>
#include <cstdint>
#include <string>
#include <vector>

namespace ostrel::PropertyList {

namespace {

// Nesting deeper than this is refused: the readers recurse.
constexpr int kDeepest = 256;

std::string plistText(QStringView text) { return text.toString().toStdString(); }

// --- XML ---

class XmlReader {
public:
    explicit XmlReader(std::string_view bytes)
        : xml_(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()))) {}

    std::optional<Value> read() {
        if (!next() || xml_.name() != u"plist") return std::nullopt;
        if (!next()) return std::nullopt;
        std::optional<Value> v = value(0);
        if (!v) return std::nullopt;
        // Only the closing </plist> may follow.
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement()) return std::nullopt;
        }
        if (xml_.hasError() && xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError) return std::nullopt;
        return v;
    }

private:
    // Moves to the next start element; false at an end element or the end.
    bool next() {
        while (!xml_.atEnd()) {
            xml_.readNext();
            if (xml_.isStartElement()) return true;
            if (xml_.isEndElement()) return false;
        }
        return false;
    }

    std::optional<Value> value(int depth) {
        if (depth > kDeepest) return std::nullopt;
        const QStringView name = xml_.name();
        if (name == u"dict") {
            Value out = Value::object();
            while (next()) {
                if (xml_.name() != u"key") return std::nullopt;
                const std::string key = plistText(xml_.readElementText());
                if (xml_.hasError() || !next()) return std::nullopt;
                std::optional<Value> v = value(depth + 1);
                if (!v) return std::nullopt;
                out[key] = std::move(*v);
            }
            return xml_.hasError() ? std::nullopt : std::optional<Value>(std::move(out));
        }
        if (name == u"array") {
            Value out = Value::array();
            while (next()) {
                std::optional<Value> v = value(depth + 1);
                if (!v) return std::nullopt;
                out.push_back(std::move(*v));
            }
            return xml_.hasError() ? std::nullopt : std::optional<Value>(std::move(out));
        }
        if (name == u"true" || name == u"false") {
            const bool yes = name == u"true";
            xml_.readElementText();
            return Value(yes);
        }
        const std::string kind = plistText(name);
        const std::string text = plistText(xml_.readElementText());
        if (xml_.hasError()) return std::nullopt;
        if (kind == "string" || kind == "date") return Value(text);
        if (kind == "integer") {
            int64_t n = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
            if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
            return Value(n);
        }
        if (kind == "real") {
            double x = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
            if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
            return Value(x);
        }
        if (kind == "data") {
            const QByteArray raw = QByteArray::fromBase64(QByteArray::fromStdString(text));
            return Value::binary(std::vector<uint8_t>(raw.begin(), raw.end()));
        }
        return std::nullopt;
    }

    QXmlStreamReader xml_;
};

// --- binary ---

class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : b_(bytes) {}

    std::optional<Value> read() {
        if (b_.size() < 8 + 32) return std::nullopt;
        const size_t t = b_.size() - 32;
        offsetSize_ = byte(t + 6);
        refSize_ = byte(t + 7);
        const uint64_t count = uint(t + 8, 8), top = uint(t + 16, 8), table = uint(t + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return std::nullopt;
        if (table < 8 || table > t || count > (t - table) / offsetSize_ || top >= count) return std::nullopt;
        count_ = count;
        table_ = size_t(table);
        end_ = t;
        return object(top, 0);
    }

private:
    uint8_t byte(size_t at) const { return uint8_t(b_[at]); }
    uint64_t uint(size_t at, size_t n) const {
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v = (v << 8) | byte(at + i);
        return v;
    }
    bool fits(size_t at, uint64_t n) const { return at <= end_ && n <= end_ - at; }

    // A length after a marker's low nibble: the nibble, or an integer object after it.
    std::optional<uint64_t> length(size_t& at, uint8_t low) const {
        if (low != 0xF) return low;
        if (!fits(at, 1)) return std::nullopt;
        const uint8_t marker = byte(at);
        if ((marker & 0xF0) != 0x10) return std::nullopt;
        const size_t n = size_t(1) << (marker & 0x0F);
        if (n > 8 || !fits(at + 1, n)) return std::nullopt;
        const uint64_t v = uint(at + 1, n);
        at += 1 + n;
        return v;
    }

    std::optional<Value> object(uint64_t ref, int depth) {
        if (ref >= count_ || depth > kDeepest) return std::nullopt;
        const size_t at0 = size_t(uint(table_ + size_t(ref) * offsetSize_, offsetSize_));
        if (!fits(at0, 1)) return std::nullopt;
        const uint8_t marker = byte(at0);
        const uint8_t high = marker >> 4, low = marker & 0x0F;
        size_t at = at0 + 1;
        switch (high) {
        case 0x0:
            if (marker == 0x08) return Value(false);
            if (marker == 0x09) return Value(true);
            return std::nullopt;
        case 0x1: {
            const size_t n = size_t(1) << low;
            if (n > 8 || !fits(at, n)) return std::nullopt;
            return Value(int64_t(uint(at, n)));
        }
        case 0x2: {
            const size_t n = size_t(1) << low;
            if ((n != 4 && n != 8) || !fits(at, n)) return std::nullopt;
            const uint64_t bits = uint(at, n);
            if (n == 4) {
                float f = 0;
                const uint32_t b32 = uint32_t(bits);
                std::memcpy(&f, &b32, 4);
                return Value(double(f));
            }
            double d = 0;
            std::memcpy(&d, &bits, 8);
            return Value(d);
        }
        case 0x3: {
            if (marker != 0x33 || !fits(at, 8)) return std::nullopt;
            const uint64_t bits = uint(at, 8);
            double d = 0;
            std::memcpy(&d, &bits, 8);
            return Value(std::to_string(int64_t(d)));
        }
        case 0x4: {
            const auto n = length(at, low);
            if (!n || !fits(at, *n)) return std::nullopt;
            const auto* p = reinterpret_cast<const uint8_t*>(b_.data() + at);
            return Value::binary(std::vector<uint8_t>(p, p + *n));
        }
        case 0x5: {
            const auto n = length(at, low);
            if (!n || !fits(at, *n)) return std::nullopt;
            return Value(QString::fromLatin1(b_.data() + at, qsizetype(*n)).toStdString());
        }
        case 0x6: {
            const auto n = length(at, low);
            if (!n || *n > end_ / 2 || !fits(at, *n * 2)) return std::nullopt;
            std::u16string units;
            for (uint64_t i = 0; i < *n; ++i) units.push_back(char16_t(uint(at + size_t(i) * 2, 2)));
            return Value(QString::fromStdU16String(units).toStdString());
        }
        case 0xA: {
            const auto n = length(at, low);
            if (!n || *n > end_ / refSize_ || !fits(at, *n * refSize_)) return std::nullopt;
            Value out = Value::array();
            for (uint64_t i = 0; i < *n; ++i) {
                auto v = object(uint(at + size_t(i) * refSize_, refSize_), depth + 1);
                if (!v) return std::nullopt;
                out.push_back(std::move(*v));
            }
            return out;
        }
        case 0xD: {
            const auto n = length(at, low);
            if (!n || *n > end_ / (2 * refSize_) || !fits(at, *n * 2 * refSize_)) return std::nullopt;
            Value out = Value::object();
            for (uint64_t i = 0; i < *n; ++i) {
                auto key = object(uint(at + size_t(i) * refSize_, refSize_), depth + 1);
                auto v = object(uint(at + size_t(*n + i) * refSize_, refSize_), depth + 1);
                if (!key || !key->is_string() || !v) return std::nullopt;
                out[key->get<std::string>()] = std::move(*v);
            }
            return out;
        }
        default:
            return std::nullopt;
        }
    }

    std::string_view b_;
    size_t offsetSize_ = 0, refSize_ = 0, table_ = 0, end_ = 0;
    uint64_t count_ = 0;
};

// --- the old text form ---

class TextReader {
public:
    explicit TextReader(std::string_view text) : s_(text) {}

    std::optional<Value> read() {
        std::optional<Value> v = value(0);
        if (!v) return std::nullopt;
        skip();
        return at_ == s_.size() ? v : std::nullopt;
    }

private:
    void skip() {
        while (at_ < s_.size()) {
            const char c = s_[at_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++at_;
            } else if (s_.substr(at_, 2) == "//") {
                while (at_ < s_.size() && s_[at_] != '\n') ++at_;
            } else if (s_.substr(at_, 2) == "/*") {
                const size_t close = s_.find("*/", at_ + 2);
                at_ = close == std::string_view::npos ? s_.size() : close + 2;
            } else {
                break;
            }
        }
    }
    bool eat(char c) {
        skip();
        if (at_ < s_.size() && s_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    static bool bare(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("_$+/:.-").find(c) != std::string_view::npos;
    }

    std::optional<Value> value(int depth) {
        if (depth > kDeepest) return std::nullopt;
        skip();
        if (at_ >= s_.size()) return std::nullopt;
        const char c = s_[at_];
        if (c == '{') {
            ++at_;
            Value out = Value::object();
            while (!eat('}')) {
                std::optional<std::string> key = string();
                if (!key || !eat('=')) return std::nullopt;
                std::optional<Value> v = value(depth + 1);
                if (!v || !eat(';')) return std::nullopt;
                out[*key] = std::move(*v);
            }
            return out;
        }
        if (c == '(') {
            ++at_;
            Value out = Value::array();
            if (eat(')')) return out;
            for (;;) {
                std::optional<Value> v = value(depth + 1);
                if (!v) return std::nullopt;
                out.push_back(std::move(*v));
                if (eat(')')) return out;
                if (!eat(',')) return std::nullopt;
                if (eat(')')) return out;
            }
        }
        if (c == '<') return data();
        std::optional<std::string> text = string();
        if (!text) return std::nullopt;
        return Value(*text);
    }

    std::optional<Value> data() {
        ++at_;
        std::vector<uint8_t> bytes;
        int half = -1;
        for (; at_ < s_.size(); ++at_) {
            const char c = s_[at_];
            if (c == '>') {
                ++at_;
                if (half >= 0) return std::nullopt;
                return Value::binary(std::move(bytes));
            }
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
            const int d = hexDigit(c);
            if (d < 0) return std::nullopt;
            if (half < 0) {
                half = d;
            } else {
                bytes.push_back(uint8_t(half * 16 + d));
                half = -1;
            }
        }
        return std::nullopt;
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    std::optional<std::string> string() {
        skip();
        if (at_ >= s_.size()) return std::nullopt;
        if (s_[at_] != '"' && s_[at_] != '\'') {
            const size_t from = at_;
            while (at_ < s_.size() && bare(s_[at_])) ++at_;
            if (at_ == from) return std::nullopt;
            return std::string(s_.substr(from, at_ - from));
        }
        const char quote = s_[at_++];
        std::u16string units;
        std::string run;
        auto flush = [&] {
            units += QString::fromUtf8(run.data(), qsizetype(run.size())).toStdU16String();
            run.clear();
        };
        while (at_ < s_.size()) {
            const char c = s_[at_++];
            if (c == quote) {
                flush();
                return QString::fromStdU16String(units).toStdString();
            }
            if (c != '\\') {
                run.push_back(c);
                continue;
            }
            if (at_ >= s_.size()) return std::nullopt;
            const char e = s_[at_++];
            switch (e) {
            case 'n': run.push_back('\n'); break;
            case 't': run.push_back('\t'); break;
            case 'r': run.push_back('\r'); break;
            case 'a': run.push_back('\a'); break;
            case 'b': run.push_back('\b'); break;
            case 'f': run.push_back('\f'); break;
            case 'v': run.push_back('\v'); break;
            case 'U': {
                char16_t unit = 0;
                for (int i = 0; i < 4; ++i) {
                    const int d = at_ < s_.size() ? hexDigit(s_[at_]) : -1;
                    if (d < 0) return std::nullopt;
                    unit = char16_t(unit * 16 + d);
                    ++at_;
                }
                flush();
                units.push_back(unit);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    int n = e - '0';
                    for (int i = 0; i < 2 && at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '7'; ++i)
                        n = n * 8 + (s_[at_++] - '0');
                    run.push_back(char(n & 0xFF));
                } else {
                    run.push_back(e);
                }
            }
        }
        return std::nullopt;
    }

    std::string_view s_;
    size_t at_ = 0;
};

}  // namespace

std::optional<Value> read(std::string_view bytes) {
    if (bytes.substr(0, 8) == "bplist00") return BinaryReader(bytes).read();
    size_t first = 0;
    // A byte-order mark or white space before the XML declaration.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") first = 3;
    while (first < bytes.size() && std::string_view(" \t\r\n").find(bytes[first]) != std::string_view::npos) ++first;
    if (bytes.substr(first, 1) == "<" && bytes.substr(first, 2) != "<>" &&
        (bytes.substr(first, 5) == "<?xml" || bytes.substr(first, 6) == "<plist" || bytes.substr(first, 9) == "<!DOCTYPE"))
        return XmlReader(bytes.substr(first)).read();
    return TextReader(bytes).read();
}

}  // namespace ostrel::PropertyList
