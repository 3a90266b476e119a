#include "OstrelKit/platform/Uuid.h"

#include <random>

namespace ostrel {

namespace {

std::mt19937_64& generator() {
    // One generator per thread, seeded from the system's entropy source.
    thread_local std::mt19937_64 gen = [] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
        return std::mt19937_64(seq);
    }();
    return gen;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isDashPosition(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

Uuid Uuid::random() {
    std::array<uint8_t, 16> b{};
    auto& gen = generator();
    uint64_t hi = gen(), lo = gen();
    for (int i = 0; i < 8; ++i) {
        b[i] = uint8_t(hi >> (56 - 8 * i));
        b[8 + i] = uint8_t(lo >> (56 - 8 * i));
    }
    b[6] = uint8_t((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = uint8_t((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Uuid(b);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    std::array<uint8_t, 16> b{};
    size_t n = 0;
    for (size_t i = 0; i < 36;) {
        if (isDashPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        int h = hexValue(text[i]), l = hexValue(text[i + 1]);
        if (h < 0 || l < 0 || isDashPosition(i + 1)) return std::nullopt;
        b[n++] = uint8_t(h * 16 + l);
        i += 2;
    }
    return Uuid(b);
}

std::string Uuid::string() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(36);
    for (size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s.push_back('-');
        s.push_back(digits[bytes_[i] >> 4]);
        s.push_back(digits[bytes_[i] & 0x0F]);
    }
    return s;
}

bool Uuid::isNil() const {
    for (uint8_t v : bytes_)
        if (v) return false;
    return true;
}

}  // namespace ostrel

size_t std::hash<ostrel::Uuid>::operator()(const ostrel::Uuid& u) const noexcept {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (uint8_t v : u.bytes()) {
        h ^= v;
        h *= 1099511628211ull;
    }
    return size_t(h);
}
