#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace foldcast {

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// A text attribute as the runtime hands it over.
struct AxText {
    enum class Kind { absent, plain, attributed, other };
    Kind kind = Kind::absent;
    std::string text{};  // the characters of a plain or attributed string
    bool operator==(const AxText&) const = default;
};

struct AxElement {
    Rect frame{};
    AxText label{};
    AxText value{};
    AxText identifier{};
    std::optional<uint64_t> traits{};
    bool operator==(const AxElement&) const = default;
};

// The first of the system-wide element's current applications.
struct AxApplication {
    AxText bundleId{};
    Rect frame{};
    std::vector<AxElement> elements{};  // its explorer elements, in the runtime's order
    bool operator==(const AxApplication&) const = default;
};

// The accessibility settings library: its handle and the three switches,
// each empty when it wasn't found.
struct AxSettings {
    const void* library = nullptr;
    const void* setApplicationAddress = nullptr;
    const void* setAutomationAddress = nullptr;
    std::function<bool()> applicationEnabled;
    std::function<void(int)> setApplicationEnabled;
    std::function<void(int)> setAutomationEnabled;
};

// The simulator's accessibility runtime as the tool sees it, found at run
// time; tests put a fake in its place.
class AxRuntime {
public:
    virtual ~AxRuntime() = default;
    // Loads the runtime and finds its element class; false leaves it to the
    // next call to try again.
    virtual bool load() = 0;
    virtual AxSettings settings() = 0;
    virtual std::optional<AxApplication> frontApplication() = 0;
};

}  // namespace foldcast
