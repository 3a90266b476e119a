#pragma once
// An immutable byte buffer whose copies share one allocation. A picture
// handed to every renderer a window holds, and kept by each to set itself up
// again, is then held once however often it is passed on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace base {

class SharedBytes {
public:
    SharedBytes() = default;
    // Takes the bytes over (a copy only when given an lvalue).
    SharedBytes(std::vector<uint8_t> bytes)  // implicit, so a drawn picture is assigned as its vector was
        : bytes_(bytes.empty() ? nullptr : std::make_shared<const std::vector<uint8_t>>(std::move(bytes))) {}
    SharedBytes(std::initializer_list<uint8_t> bytes) : SharedBytes(std::vector<uint8_t>(bytes)) {}

    size_t size() const { return bytes_ ? bytes_->size() : 0; }
    bool empty() const { return size() == 0; }
    const uint8_t* data() const { return bytes_ ? bytes_->data() : nullptr; }
    const uint8_t* begin() const { return data(); }
    const uint8_t* end() const { return data() + size(); }
    uint8_t operator[](size_t i) const { return (*bytes_)[i]; }
    std::span<const uint8_t> span() const { return {data(), size()}; }
    // A writable copy of the bytes.
    std::vector<uint8_t> copy() const { return bytes_ ? *bytes_ : std::vector<uint8_t>{}; }
    // Whether both hold the one allocation (or both nothing).
    bool sameAs(const SharedBytes& other) const { return bytes_ == other.bytes_; }

    friend bool operator==(const SharedBytes& a, const SharedBytes& b) {
        return a.bytes_ == b.bytes_ || std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const SharedBytes& a, const std::vector<uint8_t>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::shared_ptr<const std::vector<uint8_t>> bytes_;
};

}  // namespace base
