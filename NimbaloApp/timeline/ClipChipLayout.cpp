#include "NimbaloApp/timeline/ClipChipLayout.h"

#include "NimbaloApp/editing/FormatTime.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::clipchip {

std::string lengthText(double seconds) {
    return seconds < 60 ? ostrel::NumText::fixed(seconds, 1) + "s" : formatTime(seconds);
}

std::array<Pill, 3> candidates(const std::optional<std::string>& name) {
    return {Pill{name, true}, Pill{std::nullopt, true}, Pill{std::nullopt, false}};
}

int fitting(const std::array<double, 3>& widths, double room) {
    for (int i = 0; i < 3; ++i)
        if (widths[size_t(i)] <= room) return i;
    return 3;
}

std::optional<std::string> fileTitle(const std::optional<std::filesystem::path>& file) {
    if (!file) return std::nullopt;
    return file->stem().string();
}

std::optional<std::string> cellName(int index, const std::optional<std::string>& recording, bool split,
                                    const std::optional<std::filesystem::path>& firstFile) {
    if (recording) return recording;
    if (split) return "Clip " + std::to_string(index + 1);
    return fileTitle(firstFile);
}

std::string spokenLabel(int index, const std::optional<std::string>& recording, const std::optional<std::string>& label) {
    std::string out = "Clip " + std::to_string(index + 1);
    if (recording) out += ", " + *recording;
    if (label) out += ", " + *label;
    return out;
}

const std::vector<TransitionLook>& transitionLooks() {
    using K = ostrel::TransitionKind;
    static const std::vector<TransitionLook> looks{
        {K::slide, "Slide", "arrow.left.and.right"},
        {K::flip, "Flip", "arrow.left.arrow.right.circle"},
        {K::tumble, "Tumble", "arrow.up.arrow.down.circle"},
        {K::drop, "Drop", "arrow.down.to.line"},
        {K::push, "Push Through", "arrow.up.left.and.arrow.down.right"},
    };
    return looks;
}

const TransitionLook& lookOf(ostrel::TransitionKind kind) {
    for (const auto& l : transitionLooks())
        if (l.kind == kind) return l;
    return transitionLooks().front();
}

}  // namespace nimbalo::clipchip
