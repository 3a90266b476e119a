#pragma once
// The typed error of the engine interface: the engine refuses a request for a
// reason the caller can act on. Thrown only by the operations that throw.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace ostrel {

class RenderError : public std::exception {
public:
    // Case numbers are part of the interface.
    enum class Case : uint8_t {
        Gpu = 1,             // the GPU cannot be opened or used
        InvalidSurface = 2,  // a surface, picture or environment file cannot be used
        InvalidInput = 3,    // an argument is malformed
    };

    RenderError(Case kind, std::string message);
    static RenderError gpu(std::string message) { return {Case::Gpu, std::move(message)}; }
    static RenderError invalidSurface(std::string message) {
        return {Case::InvalidSurface, std::move(message)};
    }
    static RenderError invalidInput(std::string message) {
        return {Case::InvalidInput, std::move(message)};
    }

    Case kind() const { return kind_; }
    const std::string& message() const { return message_; }

    // The value's full debug rendering, e.g.
    // OstrelBindings.RenderError.Gpu(message: "not a Metal device").
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const RenderError& o) const {
        return kind_ == o.kind_ && message_ == o.message_;
    }

private:
    Case kind_;
    std::string message_;
    std::string description_;
};

std::string_view caseName(RenderError::Case kind);

// A text as a quoted string literal with the escapes a debug rendering uses.
std::string debugQuoted(std::string_view text);

}  // namespace ostrel

template <>
struct std::hash<ostrel::RenderError> {
    size_t operator()(const ostrel::RenderError& e) const noexcept;
};
