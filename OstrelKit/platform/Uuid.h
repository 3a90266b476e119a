#pragma once
// A 128-bit identifier. Text form: the canonical 36 characters (8-4-4-4-12)
// with upper-case hexadecimal digits; either case is accepted when reading.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

class Uuid {
public:
    // The nil identifier (all zero).
    constexpr Uuid() = default;
    explicit constexpr Uuid(const std::array<uint8_t, 16>& bytes) : bytes_(bytes) {}

    // A new random (version 4) identifier.
    static Uuid random();
    // Parses the canonical text form; none for anything else.
    static std::optional<Uuid> parse(std::string_view text);

    std::string string() const;
    const std::array<uint8_t, 16>& bytes() const { return bytes_; }
    bool isNil() const;

    auto operator<=>(const Uuid&) const = default;

private:
    std::array<uint8_t, 16> bytes_{};
};

}  // namespace ostrel

template <>
struct std::hash<ostrel::Uuid> {
    size_t operator()(const ostrel::Uuid& u) const noexcept;
};
