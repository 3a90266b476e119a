#pragma once
// The one modifier-key seam of the tests: the logical keys the test holds.
#include "NimbaloApp/model/Modifiers.h"

namespace fakes {

class FakeModifiers final : public nimbalo::Modifiers {
public:
    nimbalo::ModifierState current() const override {
        ++reads;
        return held;
    }
    void holdOption(bool down) { held.option = down; }

    nimbalo::ModifierState held;
    // How many times a control asked: gestures read the keys at each movement.
    mutable int reads = 0;
};

}  // namespace fakes
