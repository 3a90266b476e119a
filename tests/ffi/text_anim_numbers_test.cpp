#include <gtest/gtest.h>

#include <set>
#include <string_view>
#include <vector>

#include "ffi/Fault.h"
#include "ffi/TextAnimNumbers.h"

namespace text_anim_numbers_test {

using namespace ostrel;

TEST(TextAnimNumbers, EngineOrdersAnimationsByTheUnitTheyMove) {
    // The engine's order: nothing, whole layer, letters, words, lines.
    const std::vector<std::string_view> engineOrder = {
        "none",
        "fade", "rise", "descend", "pop", "slide", "focus", "zoom", "settle", "squeeze", "drift",
        "swing", "streak", "reveal", "slideRight", "bounce", "punch", "pulse", "wobble", "orbit",
        "swoop",
        "typewriter", "cascade", "dissolve", "ascend", "wave", "tracking", "gather", "flip",
        "tumble", "twirl", "shuffle", "scatter", "rain",
        "words", "popWords",
        "stack", "fadeLines", "slideLines", "dropLines", "weave"};
    ASSERT_EQ(engineOrder.size(), caseCount<TextAnim>());
    std::set<int> seen;
    for (size_t n = 0; n < caseCount<TextAnim>(); ++n) {
        const auto anim = static_cast<TextAnim>(n);
        const uint8_t engine = ffi::engine_anim_number(anim);
        ASSERT_LT(engine, engineOrder.size());
        EXPECT_EQ(engineOrder[engine], caseName(anim)) << "interface case " << n;
        seen.insert(engine);
    }
    EXPECT_EQ(seen.size(), 41u);
    EXPECT_EQ(ffi::engine_anim_number(TextAnim::typewriter), 21);
    EXPECT_EQ(ffi::engine_anim_number(TextAnim::words), 34);
    EXPECT_EQ(ffi::engine_anim_number(TextAnim::slideRight), 14);
    EXPECT_EQ(ffi::engine_anim_number(TextAnim::flip), 28);
    EXPECT_EQ(ffi::engine_anim_number(TextAnim::swoop), 20);
}

TEST(TextAnimNumbers, ValueThatIsNoCaseIsAFault) {
    try {
        ffi::engine_anim_number(static_cast<TextAnim>(41), "layers[2].animOut");
        FAIL();
    } catch (const ffi::Fault& f) {
        EXPECT_STREQ(f.what(), "layers[2].animOut: 41 is not a case of TextAnim");
    }
}

}  // namespace text_anim_numbers_test
