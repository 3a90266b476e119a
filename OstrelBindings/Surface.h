#pragma once
// A picture in memory the caller owns, as the engine interface takes it for
// recordings, backgrounds and outputs. A render call gets it as a handle (the
// object's address) and uses its memory in place for the call's duration,
// without keeping it. The memory is page-aligned and padded to whole pages,
// so a GPU that can share host memory reads and writes it without a copy.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace ostrel {

class Surface {
public:
    // Four-character pixel formats.
    static constexpr uint32_t BGRA = 0x42475241;  // 8-bit B, G, R, A
    static constexpr uint32_t RGhA = 0x52476841;  // half-float R, G, B, A

    // A surface of width x height pixels, zero-filled. `bytesPerRow` 0 picks
    // the row length rounded up to 64 bytes; a given one must hold a row and
    // be a multiple of the pixel size (4 bytes, 8 for RGhA) and below 4 GiB.
    // Returns null for an empty size, a row that does not fit those rules, or
    // a picture beyond memory.
    static std::unique_ptr<Surface> make(uint32_t width, uint32_t height, uint32_t pixelFormat = BGRA,
                                         uint64_t bytesPerRow = 0);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    uint32_t pixelFormat() const { return pixelFormat_; }
    uint64_t bytesPerRow() const { return bytesPerRow_; }
    // Bytes of one pixel: 8 for RGhA, 4 for every other format.
    uint32_t bytesPerElement() const { return pixelFormat_ == RGhA ? 8 : 4; }

    // Row y starts at base() + y x bytesPerRow().
    std::byte* base() { return memory_.get(); }
    const std::byte* base() const { return memory_.get(); }
    std::span<std::byte> row(uint32_t y) { return {base() + y * bytesPerRow_, uint64_t(width_) * bytesPerElement()}; }
    // The whole allocation, padding included (a whole number of pages).
    uint64_t allocationSize() const { return allocationSize_; }

    // The handle render calls take; valid while the surface lives.
    uint64_t handle() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)); }
    // The surface behind a non-zero handle. A value that is not a live
    // surface's handle has no defined outcome.
    static Surface* fromHandle(uint64_t handle) { return reinterpret_cast<Surface*>(static_cast<uintptr_t>(handle)); }

private:
    struct Free {
        void operator()(std::byte* p) const;
    };
    Surface(uint32_t width, uint32_t height, uint32_t pixelFormat, uint64_t bytesPerRow, uint64_t allocationSize,
            std::byte* memory);

    uint32_t width_;
    uint32_t height_;
    uint32_t pixelFormat_;
    uint64_t bytesPerRow_;
    uint64_t allocationSize_;
    std::unique_ptr<std::byte, Free> memory_;
};

}  // namespace ostrel
