#include "OstrelBindings/Surface.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/Num.h"

namespace ostrel {

namespace {

constexpr uint64_t kRowAlignment = 64;
// GPUs that share host memory may read whole tiles past the last row.
constexpr uint64_t kRowPadding = 8;
// Converters write pictures straight into surfaces: room past the last row
// for their vector writes, as the decoder's own frames have.
constexpr uint64_t kTail = 256;
// Past this a picture is not a real surface (and sizes would overflow).
constexpr uint64_t kLargest = uint64_t(1) << 40;

uint64_t round_up(uint64_t v, uint64_t to) { return (v + to - 1) / to * to; }

uint64_t page_size() {
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? static_cast<uint64_t>(page) : 4096;
}

}  // namespace

void Surface::Free::operator()(std::byte* p) const { std::free(p); }

Surface::Surface(uint32_t width, uint32_t height, uint32_t pixelFormat, uint64_t bytesPerRow,
                 uint64_t allocationSize, std::byte* memory)
    : width_(width),
      height_(height),
      pixelFormat_(pixelFormat),
      bytesPerRow_(bytesPerRow),
      allocationSize_(allocationSize),
      memory_(memory) {}

Surface::~Surface() = default;

std::unique_ptr<Surface> Surface::make(uint32_t width, uint32_t height, uint32_t pixelFormat,
                                       uint64_t bytesPerRow) {
    if (width == 0 || height == 0) return nullptr;
    const uint64_t element = pixelFormat == RGhA ? 8 : 4;
    const uint64_t row = base::num::byte_count(width, 1, element);
    if (bytesPerRow == 0) bytesPerRow = round_up(row, kRowAlignment);
    if (bytesPerRow < row || bytesPerRow % element != 0 || bytesPerRow > std::numeric_limits<uint32_t>::max()) {
        return nullptr;
    }
    const uint64_t rows = round_up(height, kRowPadding);
    if (rows > kLargest / bytesPerRow) return nullptr;
    const uint64_t page = page_size();
    const uint64_t bytes = round_up(rows * bytesPerRow + kTail, page);
    void* memory = std::aligned_alloc(page, bytes);
    if (!memory) return nullptr;
    std::memset(memory, 0, bytes);
    return std::unique_ptr<Surface>(
        new Surface(width, height, pixelFormat, bytesPerRow, bytes, static_cast<std::byte*>(memory)));
}

}  // namespace ostrel
