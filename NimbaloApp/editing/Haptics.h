#pragma once
// The short tap a trackpad gives when a dragged item lines up with a guide.
// Linux has no haptic feedback to give, so the application's is a no-op;
// tests count the ticks.
namespace nimbalo {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void alignmentTick() = 0;
};

class NoHaptics final : public Haptics {
public:
    void alignmentTick() override {}
};

}  // namespace nimbalo
