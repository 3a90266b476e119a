#pragma once
// The 40 canned device motions, in the interface's order (the stored one).
// The engine numbers them differently; the conversion lives in ffi/.
#include <cstdint>

#include "OstrelBindings/EnumCases.h"

namespace ostrel {

enum class MotionPreset : uint8_t {
    tiltSlide, float_, parallaxTilt, zoomToArea, spinReveal, slideIn, static_, orbitGlide,
    orbitHigh, orbitLow, riseUp, flipForward, flipBack, turnAround, turnFromSide, dropIn, liftUp,
    pushTop, pushCenter, pushBottom, driftAcross, hoverIn, sweepUp, twistIn, tiltPop, showcase,
    flatGlide, leanIn, dangle, hoistDown, edgeReveal, rollUp, riseFromAfar, tipUp, turnAndSink,
    grandEntrance, riseAndGrow, doubleFlip, zoomLookAround, frontOn,
};

}  // namespace ostrel

OSTREL_ENUM_CASES(MotionPreset, "tiltSlide", "float", "parallaxTilt", "zoomToArea", "spinReveal",
                  "slideIn", "static", "orbitGlide", "orbitHigh", "orbitLow", "riseUp",
                  "flipForward", "flipBack", "turnAround", "turnFromSide", "dropIn", "liftUp",
                  "pushTop", "pushCenter", "pushBottom", "driftAcross", "hoverIn", "sweepUp",
                  "twistIn", "tiltPop", "showcase", "flatGlide", "leanIn", "dangle", "hoistDown",
                  "edgeReveal", "rollUp", "riseFromAfar", "tipUp", "turnAndSink", "grandEntrance",
                  "riseAndGrow", "doubleFlip", "zoomLookAround", "frontOn");

static_assert(ostrel::caseIndex(ostrel::MotionPreset::frontOn) + 1 ==
              ostrel::caseCount<ostrel::MotionPreset>());
