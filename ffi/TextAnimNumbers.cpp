#include "ffi/TextAnimNumbers.h"

#include <array>

#include "ffi/Fault.h"

namespace ffi {

namespace {

// Interface position -> engine position: 0-13 unchanged, 14-20 -> 21-27,
// 21-27 -> 34-40, 28-32 -> 14-18, 33-38 -> 28-33, 39 -> 19, 40 -> 20.
constexpr std::array<uint8_t, 41> kEngineNumber = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,  // none .. reveal
    21, 22, 23, 24, 25, 26, 27,                              // typewriter .. gather
    34, 35, 36, 37, 38, 39, 40,                              // words .. weave
    14, 15, 16, 17, 18,                                      // slideRight .. wobble
    28, 29, 30, 31, 32, 33,                                  // flip .. rain
    19, 20,                                                  // orbit, swoop
};
static_assert(kEngineNumber.size() == ostrel::caseCount<ostrel::TextAnim>());

}  // namespace

uint8_t engine_anim_number(ostrel::TextAnim anim, const char* argument) {
    return kEngineNumber[ostrel::caseIndex(decode(anim, argument))];
}

}  // namespace ffi
