#pragma once
// The one stand-in for haptic feedback: it counts the ticks.
#include "NimbaloApp/editing/Haptics.h"

namespace fakes {

class FakeHaptics final : public nimbalo::Haptics {
public:
    int ticks = 0;
    void alignmentTick() override { ++ticks; }
};

}  // namespace fakes
