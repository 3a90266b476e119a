// Caller surfaces: the rows and memory a GPU can share.
#include <gtest/gtest.h>

#include <cstdint>

#include "OstrelBindings/Surface.h"

namespace surface_test {

using ostrel::Surface;

TEST(Surface, RowsAndMemory) {
    struct Case {
        uint32_t w, h, format;
        uint64_t asked, row;
    };
    const Case cases[] = {
        {16, 4, Surface::BGRA, 0, 64},     // rows of 64 bytes already
        {17, 4, Surface::BGRA, 0, 128},    // 68 bytes rounded up to 64s
        {10, 3, Surface::RGhA, 0, 128},    // 80 bytes rounded up
        {16, 4, Surface::BGRA, 68, 68},    // a longer row, kept as given
        {1, 1, Surface::BGRA, 0, 64},
    };
    for (const Case& c : cases) {
        auto s = Surface::make(c.w, c.h, c.format, c.asked);
        ASSERT_TRUE(s) << c.w << "x" << c.h;
        EXPECT_EQ(s->bytesPerRow(), c.row);
        EXPECT_EQ(s->bytesPerElement(), c.format == Surface::RGhA ? 8u : 4u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(s->base()) % 4096, 0u);
        EXPECT_EQ(s->allocationSize() % 4096, 0u);
        EXPECT_GE(s->allocationSize(), c.row * c.h);
        EXPECT_EQ(Surface::fromHandle(s->handle()), s.get());
        EXPECT_EQ(s->row(1).data(), s->base() + c.row);
    }
}

TEST(Surface, RefusesImpossibleShapes) {
    EXPECT_FALSE(Surface::make(0, 4));
    EXPECT_FALSE(Surface::make(4, 0));
    EXPECT_FALSE(Surface::make(16, 4, Surface::BGRA, 60));    // shorter than a row
    EXPECT_FALSE(Surface::make(16, 4, Surface::BGRA, 66));    // not whole pixels
    EXPECT_FALSE(Surface::make(16, 4, Surface::RGhA, 132));   // not whole half-float pixels
    EXPECT_FALSE(Surface::make(16, 4, Surface::BGRA, uint64_t(1) << 33));
    EXPECT_FALSE(Surface::make(0xFFFFFFFF, 0xFFFFFFFF));     // beyond any memory
}

}  // namespace surface_test
