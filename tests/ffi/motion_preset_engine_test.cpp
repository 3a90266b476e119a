#include <gtest/gtest.h>

#include "engine/motion/Preset.h"
#include "ffi/Settings.h"

namespace motion_preset_engine_test {

using namespace ostrel;

TEST(MotionPresetNumbers, AgreeWithTheEnginesOwnNumbering) {
    for (uint32_t n = 0; n < caseCount<MotionPreset>(); ++n) {
        EXPECT_EQ(ffi::engine_preset_number(static_cast<MotionPreset>(n)),
                  static_cast<uint8_t>(engine::motion::preset_from_interface(n)))
            << caseName(static_cast<MotionPreset>(n));
    }
    EXPECT_EQ(static_cast<engine::motion::Preset>(ffi::engine_preset_number(MotionPreset::static_)),
              engine::motion::Preset::Static);
}

}  // namespace motion_preset_engine_test
