#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/geometry/PhoneDims.h"

namespace phone_dims_test {

using engine::DeviceSize;
using engine::mesh::PhoneDims;

namespace {

constexpr DeviceSize PHONES[] = {DeviceSize::pro, DeviceSize::proMax, DeviceSize::android, DeviceSize::pixelXl,
                                 DeviceSize::galaxy};
constexpr DeviceSize ALL[] = {DeviceSize::pro,     DeviceSize::proMax, DeviceSize::android,    DeviceSize::pixelXl,
                              DeviceSize::galaxy,  DeviceSize::laptop, DeviceSize::duo,        DeviceSize::watch,
                              DeviceSize::watchUltra, DeviceSize::monitor, DeviceSize::monitorXdr};

bool is_tall(const PhoneDims& d) { return engine::mesh::screen_elongation(d) >= 1.7f; }

}  // namespace

TEST(PhoneDims, TallOrTablet) {
    struct Case {
        float aspect;
        bool tall;
    };
    for (Case c : {Case{0.46f, true}, Case{0.6f, false}, Case{1.5f, false}, Case{2.17f, true}}) {
        for (DeviceSize s : PHONES) {
            const PhoneDims d = PhoneDims::for_device(false, s, c.aspect, 0.1f);
            EXPECT_EQ(is_tall(d), c.tall) << c.aspect;
            EXPECT_EQ(d.bezel == 0.066f, !c.tall);  // tablet numbers
            EXPECT_FLOAT_EQ(d.half_h, 1);
            EXPECT_FLOAT_EQ(d.half_w, d.screen_half_w + d.bezel);
            EXPECT_FLOAT_EQ(d.screen_half_w / d.screen_half_h, c.aspect);
        }
    }
    // A landscape phone's screen is wider than high.
    const PhoneDims land = PhoneDims::for_device(false, DeviceSize::pro, 2.17f, 0.1f);
    EXPECT_GT(land.screen_half_w, land.screen_half_h);
}

TEST(PhoneDims, ProWorkedExample) {
    const PhoneDims d = PhoneDims::for_device(false, DeviceSize::pro, 0.46f, 0.15f);
    EXPECT_FLOAT_EQ(d.half_w, 0.46f * 0.9645f + 0.0355f);
    EXPECT_FLOAT_EQ(d.bezel, 0.0355f);
    EXPECT_FLOAT_EQ(d.corner_r, 0.15f);
    EXPECT_FLOAT_EQ(d.half_depth, 0.05833f);
    EXPECT_FLOAT_EQ(d.screen_z, 0.05833f + 0.0018f);
    // The pro's corner follows the look but never falls below bezel + 0.006.
    EXPECT_FLOAT_EQ(PhoneDims::for_device(false, DeviceSize::pro, 0.46f, 0.0f).corner_r, 0.0415f);
}

TEST(PhoneDims, ProMaxIsTheProScaled) {
    const PhoneDims pro = PhoneDims::for_device(false, DeviceSize::pro, 0.46f, 0.2f);
    const PhoneDims max = PhoneDims::for_device(false, DeviceSize::proMax, 0.46f, 0.2f);
    const float k = 0.9179927f;
    EXPECT_FLOAT_EQ(max.scale, k);
    EXPECT_FLOAT_EQ(max.bezel, pro.bezel * k);
    EXPECT_FLOAT_EQ(max.half_depth, pro.half_depth * k);
    EXPECT_FLOAT_EQ(max.edge_r, pro.edge_r * k);
    EXPECT_FLOAT_EQ(max.corner_r, pro.corner_r * k);
}

TEST(PhoneDims, AndroidMillimetres) {
    struct Case {
        DeviceSize size;
        float scale, corner, bezel, depth, edge;
    };
    for (Case c : {Case{DeviceSize::android, 0.98167539f, 8.8f, 2.9f, 4.3f, 1.35f},
                   Case{DeviceSize::pixelXl, 0.92137593f, 8.8f, 2.9f, 4.25f, 1.35f},
                   Case{DeviceSize::galaxy, 0.91687036f, 5.75f, 2.5f, 3.95f, 0.6f}}) {
        for (float look : {0.0f, 0.25f}) {  // the look's corner is not used
            const PhoneDims d = PhoneDims::for_device(false, c.size, 0.45f, look);
            EXPECT_FLOAT_EQ(d.scale, c.scale);
            EXPECT_FLOAT_EQ(d.corner_r, c.corner / 75 * c.scale);
            EXPECT_FLOAT_EQ(d.bezel, c.bezel / 75 * c.scale);
            EXPECT_FLOAT_EQ(d.half_depth, c.depth / 75 * c.scale);
            EXPECT_FLOAT_EQ(d.edge_r, c.edge / 75 * c.scale);
        }
    }
    // With a tablet-shaped recording the galaxy gets the tablet numbers.
    const PhoneDims tab = PhoneDims::for_device(false, DeviceSize::galaxy, 0.75f, 0.1f);
    EXPECT_EQ(tab.scale, 1);
    EXPECT_FLOAT_EQ(tab.corner_r, 0.072f);
    EXPECT_FLOAT_EQ(tab.screen_half_w, 0.934f * 0.75f);
}

TEST(PhoneDims, FlatPhonesAndTablets) {
    const PhoneDims tall = PhoneDims::for_device(true, DeviceSize::galaxy, 0.5f, 0.03f);
    EXPECT_EQ(tall.scale, 1);
    EXPECT_FLOAT_EQ(tall.corner_r, 0.048f);
    EXPECT_FLOAT_EQ(tall.screen_half_w, 0.479f);
    EXPECT_FLOAT_EQ(tall.screen_z, 0.0088f);
    const PhoneDims tab = PhoneDims::for_device(true, DeviceSize::pro, 1.2f, 0.2f);
    EXPECT_FLOAT_EQ(tab.corner_r, 0.104f);
    EXPECT_FLOAT_EQ(tab.half_w, 0.95f * 1.2f + 0.05f);
}

TEST(PhoneDims, Laptop) {
    const PhoneDims d = PhoneDims::for_device(false, DeviceSize::laptop, 1.6f, 0.1f);
    ASSERT_TRUE(d.laptop.has_value());
    EXPECT_EQ(*d.laptop, (engine::mesh::LaptopBase{-1.0566038f, -0.035849057f, 2.0849056f, 0.089622647f, 0.19198622f}));
    EXPECT_FLOAT_EQ(d.screen_half_w, 1.6f * 0.9528302f);
    EXPECT_FLOAT_EQ(d.screen_z, 0.022498114f);
    const PhoneDims flat = PhoneDims::for_device(true, DeviceSize::laptop, 0.1f, 0.1f);
    EXPECT_FALSE(flat.laptop.has_value());
    EXPECT_FLOAT_EQ(flat.screen_half_w, 0.3f * 0.9528302f);
}

TEST(PhoneDims, WatchesAndDisplays) {
    const PhoneDims w = PhoneDims::for_device(false, DeviceSize::watch, 0.2f, 0.1f);
    EXPECT_FLOAT_EQ(w.screen_half_w, 0.3f * (0.7f - 0.09130435f));
    EXPECT_FLOAT_EQ(w.half_w, w.screen_half_w + 0.09130435f);
    EXPECT_FLOAT_EQ(w.corner_r - w.bezel, std::fmin(0.26173913f, 0.9f * w.screen_half_w));
    const PhoneDims u = PhoneDims::for_device(false, DeviceSize::watchUltra, 0.8f, 0.1f);
    EXPECT_FLOAT_EQ(u.corner_r - u.bezel, 0.24f);
    EXPECT_FLOAT_EQ(u.screen_z, 0.18794286f);
    const PhoneDims wf = PhoneDims::for_device(true, DeviceSize::watch, 0.8f, 0.1f);
    EXPECT_FLOAT_EQ(wf.corner_r, 0.52f * (0.8f * 0.93f + 0.07f));

    for (float a : {0.1f, 5.0f}) {
        const PhoneDims m = PhoneDims::for_device(false, DeviceSize::monitor, a, 0.1f);
        EXPECT_FLOAT_EQ(m.screen_half_w, 0.70292884f * (a < 1 ? 0.4f : 3.2f));
        EXPECT_FLOAT_EQ(m.centre_y, -(1 - m.screen_half_h - m.bezel));
    }
    const PhoneDims xdr = PhoneDims::for_device(false, DeviceSize::monitorXdr, 1.78f, 0.1f);
    EXPECT_FLOAT_EQ(xdr.centre_y, -0.3182674f);
    EXPECT_EQ(PhoneDims::for_device(true, DeviceSize::monitorXdr, 1.78f, 0.1f).centre_y, 0);
}

TEST(PhoneDims, FoldableFramesItsFoldState) {
    const PhoneDims d = PhoneDims::for_device(false, DeviceSize::duo, 0.3f, 0.9f);
    EXPECT_FLOAT_EQ(d.half_w, 1.3972836f);
    EXPECT_FLOAT_EQ(d.half_h, 1);
    EXPECT_FLOAT_EQ(d.half_depth, 0.04414261f);
    EXPECT_FLOAT_EQ(d.screen_z, 0.04514261f);
    EXPECT_FLOAT_EQ(d.screen_half_w, 1.3463497f);
    EXPECT_EQ(d.size, DeviceSize::duo);
    // A deep pose grows the framing box once its half depth passes 0.12.
    engine::duo::FoldState deep;
    deep.half = {1, 0.9f, 0.5f};
    const PhoneDims g = PhoneDims::for_duo(deep, true);
    const float e = 0.32f * (0.5f - 0.12f);
    EXPECT_FLOAT_EQ(g.half_w, 1 + 0.45f * e);
    EXPECT_FLOAT_EQ(g.half_h, 0.9f + e);
    EXPECT_FLOAT_EQ(g.half_depth, 0.5f);
    EXPECT_TRUE(g.flat);
    deep.half = {0.1f, 0.2f, 0.01f};
    EXPECT_FLOAT_EQ(PhoneDims::for_duo(deep, false).half_w, 0.45f);
}

// Recordings of extreme shape never give dimensions the body builders cannot use.
TEST(PhoneDims, ExtremeAspectsStayUsable) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (DeviceSize s : ALL) {
        for (float a : {0.02f, 0.1f, 50.0f, 1e6f, nan, INFINITY, -INFINITY, 0.0f}) {
            for (bool flat : {false, true}) {
                const PhoneDims d = PhoneDims::for_device(flat, s, a, nan);
                for (float v : {d.half_w, d.half_h, d.corner_r, d.half_depth, d.edge_r, d.bezel, d.screen_half_w,
                                d.screen_half_h, d.screen_z, d.scale, d.centre_y})
                    EXPECT_TRUE(std::isfinite(v)) << static_cast<int>(s) << " " << a;
                EXPECT_GT(d.screen_half_w, 0);
            }
        }
    }
    // Phones hold the aspect within 1/7.5 .. 7.5, so the pro back panel's corner
    // clamp (0.05 .. 0.6 (A - 0.048), A the short half extent over the long, per scale) never crosses.
    for (DeviceSize s : {DeviceSize::pro, DeviceSize::proMax}) {
        for (float a : {0.02f, 50.0f}) {
            const PhoneDims d = PhoneDims::for_device(false, s, a, 0.1f);
            const float A = std::fmin(d.half_w, d.half_h) / std::fmax(d.half_w, d.half_h) / d.scale;
            EXPECT_GE(0.6f * (A - 0.048f), 0.05f) << a;
        }
    }
    EXPECT_FLOAT_EQ(PhoneDims::for_device(false, DeviceSize::pro, 50, 0.1f).screen_half_w, 7.5f * (1 - 0.0355f));
    // Every size bounds its aspect, laptops and watches included.
    for (DeviceSize s : ALL) {
        const PhoneDims wide = PhoneDims::for_device(false, s, 1e30f, 0.1f);
        EXPECT_LT(wide.screen_half_w / wide.screen_half_h, 8.0f) << static_cast<int>(s);
    }
}

}  // namespace phone_dims_test
