#pragma once
// Field-by-field hashing for the interface records, consistent with their
// defaulted equality (+0 and -0 compare equal, so they hash alike).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/SharedBytes.h"

namespace ostrel {

inline void hashMix(size_t& seed, size_t h) {
    seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

template <class T>
size_t hashOne(const T& v);

template <class T>
size_t hashOne(const std::vector<T>& list) {
    size_t seed = list.size();
    for (const T& item : list) hashMix(seed, hashOne(item));
    return seed;
}

inline size_t hashOne(const std::vector<uint8_t>& bytes) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

inline size_t hashOne(const base::SharedBytes& bytes) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

template <class T>
size_t hashOne(const std::optional<T>& v) {
    return v ? hashOne(*v) * 31 + 1 : 0;
}

template <class T>
size_t hashOne(const T& v) {
    if constexpr (std::is_floating_point_v<T>) {
        return std::hash<T>{}(v == T(0) ? T(0) : v);
    } else if constexpr (std::is_enum_v<T>) {
        return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(v));
    } else {
        return std::hash<T>{}(v);
    }
}

template <class... F>
size_t hashFields(const F&... fields) {
    size_t seed = sizeof...(F);
    (hashMix(seed, hashOne(fields)), ...);
    return seed;
}

}  // namespace ostrel

// Declares std::hash for an interface record; the definition lists its fields.
#define OSTREL_DECLARE_HASH(T)                                \
    template <>                                               \
    struct std::hash<ostrel::T> {                             \
        size_t operator()(const ostrel::T& v) const noexcept; \
    }
