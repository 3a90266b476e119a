#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Num.h"

using base::num::sat_cast;

TEST(Num, SaturatingConversions) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(sat_cast<int32_t>(nan), 0);
    EXPECT_EQ(sat_cast<int32_t>(inf), INT32_MAX);
    EXPECT_EQ(sat_cast<int32_t>(-inf), INT32_MIN);
    EXPECT_EQ(sat_cast<int32_t>(-2.9f), -2);
    EXPECT_EQ(sat_cast<uint32_t>(-1.0f), 0u);
    EXPECT_EQ(sat_cast<uint8_t>(300.0), 255);
    EXPECT_EQ(sat_cast<int64_t>(1e300), INT64_MAX);
    EXPECT_EQ(sat_cast<uint64_t>(1.8446744073709552e19), UINT64_MAX);
}

TEST(Num, MaxMinClampIgnoreNan) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(base::num::fmax(nan, 2.0f), 2.0f);
    EXPECT_EQ(base::num::fmin(3.0f, nan), 3.0f);
    EXPECT_EQ(base::num::clamp(nan, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(base::num::clamp(5.0f, 0.0f, 1.0f), 1.0f);
}

TEST(Num, ByteCountSaturatesInsteadOfWrapping) {
    EXPECT_EQ(base::num::byte_count(4, 2), 32u);
    EXPECT_EQ(base::num::byte_count(0, UINT32_MAX), 0u);
    EXPECT_EQ(base::num::byte_count(UINT32_MAX, UINT32_MAX), UINT64_MAX);
    // 2^31 x 2^31 x 4 is 2^64, which would wrap to 0 and match an empty buffer.
    EXPECT_EQ(base::num::byte_count(1u << 31, 1u << 31), UINT64_MAX);
}
