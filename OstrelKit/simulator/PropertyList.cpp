#include "OstrelKit/simulator/PropertyList.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ostrel::PropertyList {

namespace {

std::string plistText(QStringView text) { return text.toString().toStdString(); }

// A dictionary filled key by key. The value's own map finds a key by walking
// every key before it, which makes a dictionary of many keys cost their
// square; an index finds it at once. A key given again takes its new value
// where it first stood.
class DictionaryFill {
public:
    void set(const std::string& key, Value value) {
        auto& entries = static_cast<Value::object_t::Container&>(out_.get_ref<Value::object_t&>());
        const auto [at, added] = index_.try_emplace(key, entries.size());
        if (added)
            entries.emplace_back(key, std::move(value));
        else
            entries[at->second].second = std::move(value);
    }
    Value take() { return std::move(out_); }

private:
    Value out_ = Value::object();
    std::unordered_map<std::string, size_t> index_;
};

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
            DictionaryFill out;
            while (next()) {
                if (xml_.name() != u"key") return std::nullopt;
                const std::string key = plistText(xml_.readElementText());
                if (xml_.hasError() || !next()) return std::nullopt;
                std::optional<Value> v = value(depth + 1);
                if (!v) return std::nullopt;
                out.set(key, std::move(*v));
            }
            return xml_.hasError() ? std::nullopt : std::optional<Value>(out.take());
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
        if (kind == "string") return Value(text);
        if (kind == "date") return date(text);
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

// The kinds of a binary list's objects, each read by its own rule.
enum class ObjectKind : uint8_t { boolean, integer, real, date, data, text, array, dictionary };

const char* objectKindName(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::boolean: return "a yes or no";
    case ObjectKind::integer: return "a whole number";
    case ObjectKind::real: return "a number";
    case ObjectKind::date: return "a date";
    case ObjectKind::data: return "data";
    case ObjectKind::text: return "a text";
    case ObjectKind::array: return "a list";
    case ObjectKind::dictionary: return "a dictionary";
    }
    return "an object";
}

// Seconds from 2001-01-01 00:00 UTC as "YYYY-MM-DDTHH:MM:SSZ"; none outside
// the years 1 to 9999, and for what is no number at all.
std::optional<std::string> dateOfSeconds(double since2001) {
    constexpr double kFirst = -63113904000.0;  // 0001-01-01
    constexpr double kLast = 252423993599.0;   // 9999-12-31 23:59:59
    if (!(since2001 >= kFirst && since2001 < kLast + 1)) return std::nullopt;
    const int64_t seconds = int64_t(std::floor(since2001)) + 978307200;  // from 1970
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // The civil date of a day count (the proleptic Gregorian calendar).
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", int(year), int(month), int(day),
                  int(rest / 3600), int(rest / 60 % 60), int(rest % 60));
    return std::string(text);
}

// What one value costs beside its texts and data.
constexpr uint64_t kValueBytes = sizeof(Value);

class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : b_(bytes) {}

    Result<Value, Error> read() {
        if (b_.size() < 8 + 32) return broken("it is too short to be one");
        const size_t t = b_.size() - 32;
        offsetSize_ = byte(t + 6);
        refSize_ = byte(t + 7);
        const uint64_t count = uint(t + 8, 8), top = uint(t + 16, 8), table = uint(t + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8)
            return broken("its numbers have no size it can have");
        if (table < 8 || table > t || count > (t - table) / offsetSize_ || top >= count)
            return broken("its table of objects lies outside it");
        if (count > kMostObjects)
            return fail(Error{Error::Kind::tooLarge, "The property list holds more than " +
                                                         std::to_string(kMostObjects) + " objects."});
        count_ = count;
        table_ = size_t(table);
        end_ = t;
        slots_.resize(size_t(count));
        Slot* slot = object(top, 0);
        if (!slot) return fail(error_.value_or(Error{}));
        return std::move(slot->value);
    }

private:
    // One object: read once, then used by every object that refers to it.
    struct Slot {
        enum class State : uint8_t { unread, reading, read };
        State state = State::unread;
        int height = 0;       // levels of nesting inside it
        uint64_t values = 1;  // values it reads as, itself included
        uint64_t bytes = kValueBytes;  // bytes it builds, itself included
        Value value;
    };

    uint8_t byte(size_t at) const { return uint8_t(b_[at]); }
    uint64_t uint(size_t at, size_t n) const {
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v = (v << 8) | byte(at + i);
        return v;
    }
    bool fits(size_t at, uint64_t n) const { return at <= end_ && n <= end_ - at; }

    static Unexpected<Error> broken(const std::string& why) {
        return fail(Error{Error::Kind::unreadable, "The property list can't be read: " + why + "."});
    }
    // False, keeping the first reason given.
    bool refuse(Error::Kind kind, std::string message) {
        if (!error_) error_ = Error{kind, std::move(message)};
        return false;
    }
    bool unreadable(uint64_t ref, const std::string& why) {
        return refuse(Error::Kind::unreadable,
                      "The property list can't be read: its object " + std::to_string(ref) + " " + why + ".");
    }
    bool tooDeep() {
        return refuse(Error::Kind::tooDeep,
                      "The property list nests deeper than " + std::to_string(kDeepest) + " levels.");
    }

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

    Slot* object(uint64_t ref, int depth) {
        if (ref >= count_) {
            refuse(Error::Kind::unreadable, "The property list can't be read: it refers to an object it doesn't hold.");
            return nullptr;
        }
        Slot& slot = slots_[size_t(ref)];
        if (slot.state == Slot::State::reading) {
            refuse(Error::Kind::holdsItself,
                   "The property list refers to itself: its object " + std::to_string(ref) + " is inside itself.");
            return nullptr;
        }
        // A shared object read before still counts its nesting where it is used again.
        if (depth + (slot.state == Slot::State::read ? slot.height : 0) > kDeepest) {
            tooDeep();
            return nullptr;
        }
        if (slot.state == Slot::State::read) return &slot;
        slot.state = Slot::State::reading;
        if (!readObject(ref, slot, depth)) return nullptr;
        slot.state = Slot::State::read;
        return &slot;
    }

    // The child at `ref` inside a container being read into `into`: its
    // value counted (each copy of a shared object again) and copied.
    const Value* child(uint64_t ref, int depth, Slot& into) {
        const Slot* c = object(ref, depth + 1);
        if (!c) return nullptr;
        if (c->values > kMostValues - placed_) {
            refuse(Error::Kind::tooLarge,
                   "The property list holds more than " + std::to_string(kMostValues) + " values once read.");
            return nullptr;
        }
        if (c->bytes > kMostBytes - placedBytes_) {
            refuse(Error::Kind::tooLarge,
                   "The property list holds more than " + std::to_string(kMostBytes) + " bytes once read.");
            return nullptr;
        }
        placed_ += c->values;
        placedBytes_ += c->bytes;
        into.values += c->values;
        into.bytes += c->bytes;
        into.height = std::max(into.height, c->height + 1);
        return &c->value;
    }

    // The kind an object's marker names; none where there is no object of a known kind.
    std::optional<ObjectKind> kindOf(uint64_t ref) const {
        if (ref >= count_) return std::nullopt;
        const size_t at = size_t(uint(table_ + size_t(ref) * offsetSize_, offsetSize_));
        if (!fits(at, 1)) return std::nullopt;
        switch (byte(at) >> 4) {
        case 0x0: return ObjectKind::boolean;
        case 0x1: return ObjectKind::integer;
        case 0x2: return ObjectKind::real;
        case 0x3: return ObjectKind::date;
        case 0x4: return ObjectKind::data;
        case 0x5:
        case 0x6: return ObjectKind::text;
        case 0xA: return ObjectKind::array;
        case 0xD: return ObjectKind::dictionary;
        default: return std::nullopt;
        }
    }

    bool readObject(uint64_t ref, Slot& slot, int depth) {
        const size_t at0 = size_t(uint(table_ + size_t(ref) * offsetSize_, offsetSize_));
        if (!fits(at0, 1)) return unreadable(ref, "lies outside it");
        const uint8_t marker = byte(at0);
        const uint8_t high = marker >> 4, low = marker & 0x0F;
        size_t at = at0 + 1;
        switch (high) {
        case 0x0:
            if (marker != 0x08 && marker != 0x09) return unreadable(ref, "is of no kind it reads");
            slot.value = marker == 0x09;
            return true;
        case 0x1: {
            // 1, 2 and 4 bytes are unsigned, 8 bytes signed; 16 are more than a value holds.
            const size_t n = size_t(1) << low;
            if (n > 8) return unreadable(ref, "is a whole number too large to hold");
            if (!fits(at, n)) return unreadable(ref, "runs past its end");
            const uint64_t bits = uint(at, n);
            slot.value = n == 8 ? std::bit_cast<int64_t>(bits) : int64_t(bits);
            return true;
        }
        case 0x2: {
            const size_t n = size_t(1) << low;
            if (n != 4 && n != 8) return unreadable(ref, "is a number of no size it can have");
            if (!fits(at, n)) return unreadable(ref, "runs past its end");
            const uint64_t bits = uint(at, n);
            slot.value = n == 4 ? double(std::bit_cast<float>(uint32_t(bits))) : std::bit_cast<double>(bits);
            return true;
        }
        case 0x3: {
            if (marker != 0x33) return unreadable(ref, "is a date of no size it can have");
            if (!fits(at, 8)) return unreadable(ref, "runs past its end");
            const std::optional<std::string> text = dateOfSeconds(std::bit_cast<double>(uint(at, 8)));
            if (!text) return unreadable(ref, "is a date outside the years 1 to 9999");
            slot.value = date(*text);
            return true;
        }
        case 0x4: {
            const auto n = length(at, low);
            if (!n || !fits(at, *n)) return unreadable(ref, "runs past its end");
            const auto* p = reinterpret_cast<const uint8_t*>(b_.data() + at);
            slot.value = Value::binary(std::vector<uint8_t>(p, p + *n));
            slot.bytes += *n;
            return true;
        }
        case 0x5: {
            const auto n = length(at, low);
            if (!n || !fits(at, *n)) return unreadable(ref, "runs past its end");
            slot.value = QString::fromLatin1(b_.data() + at, qsizetype(*n)).toStdString();
            slot.bytes += slot.value.get_ref<const std::string&>().size();
            return true;
        }
        case 0x6: {
            const auto n = length(at, low);
            if (!n || *n > end_ / 2 || !fits(at, *n * 2)) return unreadable(ref, "runs past its end");
            std::u16string units;
            units.reserve(size_t(*n));
            for (uint64_t i = 0; i < *n; ++i) units.push_back(char16_t(uint(at + size_t(i) * 2, 2)));
            slot.value = QString::fromStdU16String(units).toStdString();
            slot.bytes += slot.value.get_ref<const std::string&>().size();
            return true;
        }
        case 0xA: {
            const auto n = length(at, low);
            if (!n || *n > end_ / refSize_ || !fits(at, *n * refSize_)) return unreadable(ref, "runs past its end");
            Value out = Value::array();
            for (uint64_t i = 0; i < *n; ++i) {
                const Value* v = child(uint(at + size_t(i) * refSize_, refSize_), depth, slot);
                if (!v) return false;
                out.push_back(*v);
            }
            slot.value = std::move(out);
            return true;
        }
        case 0xD: {
            const auto n = length(at, low);
            if (!n || *n > end_ / (2 * refSize_) || !fits(at, *n * 2 * refSize_))
                return unreadable(ref, "runs past its end");
            DictionaryFill out;
            for (uint64_t i = 0; i < *n; ++i) {
                const uint64_t keyRef = uint(at + size_t(i) * refSize_, refSize_);
                // A key is a text by its own kind, never another kind read as one.
                if (const std::optional<ObjectKind> keyKind = kindOf(keyRef); keyKind && *keyKind != ObjectKind::text)
                    return refuse(Error::Kind::wrongKind, "The property list has " +
                                                              std::string(objectKindName(*keyKind)) +
                                                              " where a dictionary's key, a text, belongs.");
                const Value* key = child(keyRef, depth, slot);
                if (!key) return false;
                const Value* v = child(uint(at + size_t(*n + i) * refSize_, refSize_), depth, slot);
                if (!v) return false;
                out.set(key->get_ref<const std::string&>(), *v);
            }
            slot.value = out.take();
            return true;
        }
        default:
            return unreadable(ref, "is of no kind it reads");
        }
    }

    std::string_view b_;
    size_t offsetSize_ = 0, refSize_ = 0, table_ = 0, end_ = 0;
    uint64_t count_ = 0;
    std::vector<Slot> slots_;
    // Values and bytes copied into containers so far, the top one not counted.
    uint64_t placed_ = 0, placedBytes_ = 0;
    std::optional<Error> error_;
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
            DictionaryFill out;
            while (!eat('}')) {
                std::optional<std::string> key = string();
                if (!key || !eat('=')) return std::nullopt;
                std::optional<Value> v = value(depth + 1);
                if (!v || !eat(';')) return std::nullopt;
                out.set(*key, std::move(*v));
            }
            return out.take();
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

Result<Value, Error> read(std::string_view bytes) try {
    if (bytes.substr(0, 8) == "bplist00") return BinaryReader(bytes).read();
    size_t first = 0;
    // A byte-order mark or white space before the XML declaration.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") first = 3;
    while (first < bytes.size() && std::string_view(" \t\r\n").find(bytes[first]) != std::string_view::npos) ++first;
    std::optional<Value> v;
    if (bytes.substr(first, 1) == "<" && bytes.substr(first, 2) != "<>" &&
        (bytes.substr(first, 5) == "<?xml" || bytes.substr(first, 6) == "<plist" || bytes.substr(first, 9) == "<!DOCTYPE"))
        v = XmlReader(bytes.substr(first)).read();
    else
        v = TextReader(bytes).read();
    if (!v) return fail(Error{Error::Kind::unreadable, "The property list can't be read: it isn't whole or isn't one."});
    return std::move(*v);
} catch (const std::bad_alloc&) {
    return fail(Error{Error::Kind::tooLarge, "The property list is too large to read in the memory there is."});
} catch (const std::exception& e) {
    return fail(Error{Error::Kind::unreadable, std::string("The property list can't be read: ") + e.what() + "."});
}

Value date(std::string_view text) {
    return Value::binary(std::vector<uint8_t>(text.begin(), text.end()), kDate);
}

std::optional<std::string> dateText(const Value& value) {
    if (!value.is_binary() || !value.get_binary().has_subtype() || value.get_binary().subtype() != kDate)
        return std::nullopt;
    const auto& bytes = value.get_binary();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace ostrel::PropertyList
