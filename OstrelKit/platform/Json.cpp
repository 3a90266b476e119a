#include "OstrelKit/platform/Json.h"

#include <cmath>
#include <limits>

#include "OstrelKit/platform/Utf8.h"

namespace ostrel::json {

// ---------------------------------------------------------------- errors

DecodeError::DecodeError(DecodeErrorKind kind, std::string description)
    : kind_(kind), description_(std::move(description)) {
    rebuild();
}

void DecodeError::prefixKey(std::string_view key) {
    if (path_.empty() || path_.front() == '[')
        path_ = std::string(key) + path_;
    else
        path_ = std::string(key) + "." + path_;
    rebuild();
}

void DecodeError::prefixIndex(size_t index) {
    std::string head = "[" + std::to_string(index) + "]";
    if (path_.empty() || path_.front() == '[')
        path_ = head + path_;
    else
        path_ = head + "." + path_;
    rebuild();
}

void DecodeError::rebuild() { what_ = path_.empty() ? description_ : path_ + ": " + description_; }

EncodeError::EncodeError(std::string path, std::string description)
    : path_(std::move(path)), description_(std::move(description)) {
    what_ = path_.empty() ? description_ : path_ + ": " + description_;
}

namespace {

std::string_view jsonTypeName(const Value& v) {
    switch (v.type()) {
    case Value::value_t::null: return "null";
    case Value::value_t::boolean: return "a boolean";
    case Value::value_t::string: return "a string";
    case Value::value_t::array: return "an array";
    case Value::value_t::object: return "a dictionary";
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned:
    case Value::value_t::number_float: return "a number";
    default: return "something else";
    }
}

}  // namespace

void typeMismatch(std::string_view expected, const Value& found) {
    throw DecodeError(DecodeErrorKind::typeMismatch, "Expected to decode " + std::string(expected) +
                                                         " but found " + std::string(jsonTypeName(found)) +
                                                         " instead.");
}

void dataCorrupted(std::string description) {
    throw DecodeError(DecodeErrorKind::dataCorrupted, std::move(description));
}

// ---------------------------------------------------------------- numbers

double shortestDouble(float f) {
    if (!std::isfinite(f)) return double(f);
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

std::string numberText(double d) {
    char buf[40];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    std::string s(buf, end);
    if (std::isfinite(d) && s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

namespace {

// The text of a parsed number, for error messages.
std::string numberOf(const Value& v) {
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
    return numberText(v.get<double>());
}

template <class I>
I readInteger(const Value& v, std::string_view type) {
    if (!v.is_number()) typeMismatch(type, v);
    auto tooBig = [&]() -> I {
        dataCorrupted("Parsed JSON number <" + numberOf(v) + "> does not fit in " + std::string(type) + ".");
    };
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<I>::max())) return tooBig();
        return I(u);
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i < int64_t(std::numeric_limits<I>::min()) || (i > 0 && uint64_t(i) > uint64_t(std::numeric_limits<I>::max())))
            return tooBig();
        return I(i);
    }
    // A whole number written with a fraction part ("4.0") is still that number.
    double d = v.get<double>();
    if (!(d == std::trunc(d)) || d < double(std::numeric_limits<I>::min()) ||
        d >= std::ldexp(1.0, std::numeric_limits<I>::digits))
        return tooBig();
    return I(d);
}

}  // namespace

// ---------------------------------------------------------------- built-in forms

void fromJson(const Value& v, bool& out) {
    if (!v.is_boolean()) typeMismatch("Bool", v);
    out = v.get<bool>();
}

void fromJson(const Value& v, int64_t& out) { out = readInteger<int64_t>(v, "Int"); }
void fromJson(const Value& v, int32_t& out) { out = readInteger<int32_t>(v, "Int32"); }
void fromJson(const Value& v, uint32_t& out) { out = readInteger<uint32_t>(v, "UInt32"); }
void fromJson(const Value& v, uint16_t& out) { out = readInteger<uint16_t>(v, "UInt16"); }

void fromJson(const Value& v, float& out) {
    if (!v.is_number()) typeMismatch("Float", v);
    double d = v.get<double>();
    float f = float(d);
    // A number beyond the float range would become infinite; refuse it.
    if (!std::isfinite(f))
        dataCorrupted("Parsed JSON number <" + numberOf(v) + "> does not fit in Float.");
    out = f;
}

void fromJson(const Value& v, double& out) {
    if (!v.is_number()) typeMismatch("Double", v);
    double d = v.get<double>();
    if (!std::isfinite(d)) dataCorrupted("Parsed JSON number <" + numberOf(v) + "> does not fit in Double.");
    out = d;
}

void fromJson(const Value& v, std::string& out) {
    if (!v.is_string()) typeMismatch("String", v);
    out = v.get<std::string>();
}

void fromJson(const Value& v, Uuid& out) {
    if (!v.is_string()) typeMismatch("UUID", v);
    auto u = Uuid::parse(v.get_ref<const std::string&>());
    if (!u) dataCorrupted("Attempted to decode UUID from invalid UUID string.");
    out = *u;
}

Value toJson(bool b) { return Value(b); }
Value toJson(int64_t i) { return Value(i); }
Value toJson(int32_t i) { return Value(int64_t(i)); }
Value toJson(uint32_t i) { return Value(uint64_t(i)); }
Value toJson(uint16_t i) { return Value(uint64_t(i)); }
Value toJson(float f) { return Value(shortestDouble(f)); }
Value toJson(double d) { return Value(d); }
Value toJson(const std::string& s) { return Value(s); }
Value toJson(std::string_view s) { return Value(std::string(s)); }
Value toJson(const char* s) { return Value(std::string(s)); }
Value toJson(const Uuid& u) { return Value(u.string()); }
void fromJson(const Value& v, Value& out) { out = v; }
Value toJson(const Value& v) { return v; }

const Value& expectObject(const Value& v) {
    if (!v.is_object()) typeMismatch("Dictionary<String, Any>", v);
    return v;
}

const Value* detail::member(const Value& obj, std::string_view key) {
    expectObject(obj);
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// ---------------------------------------------------------------- text

Result<Value, DecodeError> parse(std::string_view text) {
    Value v = Value::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded())
        return fail(DecodeError(DecodeErrorKind::dataCorrupted, "The given data was not valid JSON."));
    return v;
}

namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0.
class Writer {
public:
    std::string out;

    void value(const Value& v, int depth) {
        switch (v.type()) {
        case Value::value_t::object: object(v, depth); break;
        case Value::value_t::array: array(v, depth); break;
        case Value::value_t::string: string(v.get_ref<const std::string&>()); break;
        case Value::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
        case Value::value_t::number_integer: out += std::to_string(v.get<int64_t>()); break;
        case Value::value_t::number_unsigned: out += std::to_string(v.get<uint64_t>()); break;
        case Value::value_t::number_float: number(v.get<double>()); break;
        default: out += "null"; break;
        }
    }

private:
    std::vector<std::string> path_;

    std::string pathText() const {
        std::string p;
        for (const auto& s : path_) {
            if (!p.empty() && s.front() != '[') p += '.';
            p += s;
        }
        return p;
    }

    void indent(int depth) { out.append(size_t(depth) * 2, ' '); }

    void object(const Value& v, int depth) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            indent(depth + 1);
            path_.push_back(it.key());
            string(it.key());
            out += " : ";
            value(it.value(), depth + 1);
            path_.pop_back();
        }
        out += "\n";
        indent(depth);
        out += "}";
    }

    void array(const Value& v, int depth) {
        if (v.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ",\n";
            indent(depth + 1);
            path_.push_back("[" + std::to_string(i) + "]");
            value(v[i], depth + 1);
            path_.pop_back();
        }
        out += "\n";
        indent(depth);
        out += "]";
    }

    void number(double d) {
        if (!std::isfinite(d))
            throw EncodeError(pathText(), "the value " + numberText(d) + " is not a finite number, so it can't be saved.");
        out += numberText(d);
    }

    void string(std::string_view s) {
        out += '"';
        for (size_t i = 0; i < s.size();) {
            auto c = uint8_t(s[i]);
            size_t n = utf8::charLength(s, i);
            if (n == 0) throw EncodeError(pathText(), "the text is not valid UTF-8, so it can't be saved.");
            if (n > 1) {
                out.append(s.substr(i, n));
            } else if (c == '"') {
                out += "\\\"";
            } else if (c == '\\') {
                out += "\\\\";
            } else if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else if (c == '\t') {
                out += "\\t";
            } else if (c == '\b') {
                out += "\\b";
            } else if (c == '\f') {
                out += "\\f";
            } else if (c < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0x0F];
            } else {
                out += char(c);
            }
            i += n;
        }
        out += '"';
    }
};

}  // namespace

Result<std::string, EncodeError> dump(const Value& v) {
    Writer w;
    try {
        w.value(v, 0);
    } catch (const EncodeError& e) {
        return fail(e);
    }
    return std::move(w.out);
}

}  // namespace ostrel::json
