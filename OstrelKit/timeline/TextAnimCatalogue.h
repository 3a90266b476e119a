#pragma once
// The text animations as the pickers show them: display titles, groups, which
// ones move the text piece by piece, and the whole-text stand-in of those.
#include <span>
#include <string_view>

#include "OstrelKit/records/InterfaceTypes.h"

namespace ostrel {

struct TextAnimChoice {
    std::string_view title;
    TextAnim anim;
    bool operator==(const TextAnimChoice&) const = default;
};

struct TextAnimGroup {
    std::string_view name;
    std::span<const TextAnimChoice> members;
};

namespace TextAnims {
// "Whole Text", "Emphasis", "Letters", "Words", "Lines"; `none` is in no group.
std::span<const TextAnimGroup> groups();
// ("None", none) followed by every group's members: one entry per animation.
std::span<const TextAnimChoice> choices();
std::string_view title(TextAnim anim);
// Letters, words or lines move one by one.
bool isStaggered(TextAnim anim);
// The whole-text animation that stands in for a staggered one; any other is its own.
TextAnim wholeEquivalent(TextAnim anim);
}  // namespace TextAnims

}  // namespace ostrel
