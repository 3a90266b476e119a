#include "OstrelKit/records/OutputChoices.h"

#include <string>

namespace ostrel {

int64_t shortSide(OutputPreset preset) { return preset == OutputPreset::uhd4k ? 2160 : 1080; }

PixelSize size(OutputAspect aspect, OutputPreset preset) {
    const int64_t s = shortSide(preset);
    switch (aspect) {
    case OutputAspect::landscape: return {s * 16 / 9, s};
    case OutputAspect::portrait: return {s, s * 16 / 9};
    case OutputAspect::social: return {s, s + s / 4};
    case OutputAspect::square: return {s, s};
    case OutputAspect::appStore886: return {886, 1920};
    case OutputAspect::appStore1080: return {1080, 1920};
    }
    return {s * 16 / 9, s};
}

bool isAppStore(OutputAspect aspect) {
    return aspect == OutputAspect::appStore886 || aspect == OutputAspect::appStore1080;
}

std::string_view fileExtension(OutputCodec codec) { return codec == OutputCodec::prores4444 ? "mov" : "mp4"; }

std::optional<OutputKind> outputKind(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    if (ext.empty()) return std::nullopt;
    ext.erase(0, 1);  // the dot
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (ext == "mp4" || ext == "m4v" || ext == "mov") return OutputKind::mp4;
    if (ext == "gif") return OutputKind::gif;
    if (ext == "png") return OutputKind::png;
    return std::nullopt;
}

}  // namespace ostrel
