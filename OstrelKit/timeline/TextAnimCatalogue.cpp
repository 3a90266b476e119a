#include "OstrelKit/timeline/TextAnimCatalogue.h"

#include <vector>

namespace ostrel::TextAnims {

namespace {

using enum TextAnim;

constexpr TextAnimChoice kWhole[] = {
    {"Fade", fade},     {"Rise", rise},       {"Descend", descend},   {"Pop", pop},       {"Slide", slide},
    {"Focus", focus},   {"Zoom", zoom},       {"Settle", settle},     {"Squeeze", squeeze}, {"Drift", drift},
    {"Swing", swing},   {"Streak", streak},   {"Reveal", reveal},     {"Slide Right", slideRight},
    {"Bounce", bounce}, {"Punch", punch},     {"Orbit", orbit},       {"Swoop", swoop},
};
constexpr TextAnimChoice kEmphasis[] = {{"Pulse", pulse}, {"Wobble", wobble}};
constexpr TextAnimChoice kLetters[] = {
    {"Typewriter", typewriter}, {"Cascade", cascade}, {"Dissolve", dissolve}, {"Ascend", ascend},
    {"Wave", wave},             {"Tracking", tracking}, {"Gather", gather},   {"Flip", flip},
    {"Tumble", tumble},         {"Twirl", twirl},     {"Shuffle", shuffle},   {"Scatter", scatter},
    {"Rain", rain},
};
constexpr TextAnimChoice kWords[] = {{"Words", words}, {"Pop Words", popWords}};
constexpr TextAnimChoice kLines[] = {
    {"Stack", stack}, {"Fade Lines", fadeLines}, {"Slide Lines", slideLines}, {"Drop Lines", dropLines},
    {"Weave", weave},
};

constexpr TextAnimGroup kGroups[] = {
    {"Whole Text", kWhole}, {"Emphasis", kEmphasis}, {"Letters", kLetters}, {"Words", kWords}, {"Lines", kLines},
};

struct Stand {
    TextAnim staggered;
    TextAnim whole;
};
constexpr Stand kStandIns[] = {
    {typewriter, fade}, {cascade, fade},  {dissolve, focus}, {ascend, rise},    {wave, rise},
    {tracking, fade},   {gather, fade},   {flip, fade},      {tumble, pop},     {twirl, pop},
    {shuffle, fade},    {scatter, fade},  {rain, descend},   {words, rise},     {popWords, pop},
    {stack, rise},      {fadeLines, fade}, {slideLines, slide}, {dropLines, descend}, {weave, slide},
};

}  // namespace

std::span<const TextAnimGroup> groups() { return kGroups; }

std::span<const TextAnimChoice> choices() {
    static const std::vector<TextAnimChoice> all = [] {
        std::vector<TextAnimChoice> list{{"None", none}};
        for (const auto& g : kGroups) list.insert(list.end(), g.members.begin(), g.members.end());
        return list;
    }();
    return all;
}

std::string_view title(TextAnim anim) {
    for (const auto& c : choices())
        if (c.anim == anim) return c.title;
    return "None";
}

bool isStaggered(TextAnim anim) { return wholeEquivalent(anim) != anim; }

TextAnim wholeEquivalent(TextAnim anim) {
    for (const auto& s : kStandIns)
        if (s.staggered == anim) return s.whole;
    return anim;
}

}  // namespace ostrel::TextAnims
