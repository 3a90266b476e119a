#pragma once
// A window's model with its features on a 30 s recording in the edit mode,
// with the fakes the canvas reaches: points on a stage whose whole frame is
// the recorded screen, counted haptic ticks and a fixed title box.
#include "../editing/EditingRig.h"
#include "support/FakeCanvasPoints.h"
#include "support/FakeHaptics.h"
#include "support/FixedTitleMeasure.h"

namespace nimbalo::test {

struct CanvasRig : EditingRig {
    fakes::FakeCanvasPoints points;
    fakes::FakeHaptics haptics;
    fakes::FixedTitleMeasure measure;
    CanvasRig() {
        f().items.ports.canvasPoints = &points;
        f().selection.setMeasure(&measure);
        m().window().setMode(AppMode::edit);
    }
};

}  // namespace nimbalo::test
