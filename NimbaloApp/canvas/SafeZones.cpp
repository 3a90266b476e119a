#include "NimbaloApp/canvas/SafeZones.h"

namespace nimbalo::SafeZones {

Bands bands(ostrel::OutputAspect aspect) {
    using A = ostrel::OutputAspect;
    if (aspect == A::portrait || aspect == A::social) return {{0.1, "Platform UI"}, {0.2, "Captions and buttons"}};
    return {{0.06, "Platform UI"}, {0.08, "Platform UI"}};
}

}  // namespace nimbalo::SafeZones
