#include "OstrelBindings/RenderError.h"

#include "OstrelBindings/Hashing.h"

namespace ostrel {

namespace {

char hexDigit(unsigned v) { return static_cast<char>(v < 10 ? '0' + v : 'A' + (v - 10)); }

}  // namespace

std::string_view caseName(RenderError::Case kind) {
    switch (kind) {
        case RenderError::Case::Gpu: return "Gpu";
        case RenderError::Case::InvalidSurface: return "InvalidSurface";
        case RenderError::Case::InvalidInput: return "InvalidInput";
    }
    return "Unknown";
}

std::string debugQuoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\': out += "\\\\"; continue;
            case '\'': out += "\\'"; continue;
            case '"': out += "\\\""; continue;
            case '\0': out += "\\0"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            out += "\\u{";
            out += hexDigit(c >> 4);
            out += hexDigit(c & 15);
            out += '}';
        } else {
            out += ch;  // printable ASCII and the bytes of other characters pass as they are
        }
    }
    out += '"';
    return out;
}

RenderError::RenderError(Case kind, std::string message)
    : kind_(kind), message_(std::move(message)) {
    description_ = "OstrelBindings.RenderError.";
    description_ += caseName(kind_);
    description_ += "(message: ";
    description_ += debugQuoted(message_);
    description_ += ')';
}

}  // namespace ostrel

size_t std::hash<ostrel::RenderError>::operator()(const ostrel::RenderError& e) const noexcept {
    return ostrel::hashFields(static_cast<int>(e.kind()), e.message());
}
