#pragma once
// The destinations a batch export can write for: one row per preset, in the
// order the export form lists them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

struct ExportPresetSpec {
    std::string id;
    std::string name;
    std::string detail;  // one line about the destination
    ostrel::OutputKind kind = ostrel::OutputKind::mp4;
    ostrel::OutputAspect aspect = ostrel::OutputAspect::landscape;
    ostrel::OutputPreset quality = ostrel::OutputPreset::hd1080;
    ostrel::OutputCodec codec = ostrel::OutputCodec::h264;
    int64_t fps = 30;
    int64_t gifWidth = 800;

    bool operator==(const ExportPresetSpec&) const = default;

    // The seven rows, in order.
    static const std::vector<ExportPresetSpec>& all();
};

// The file extension of an output: "gif", "png", else "mov" for ProRes 4444
// and "mp4" for the other codecs.
std::string_view exportExtension(ostrel::OutputKind kind, ostrel::OutputCodec codec);

}  // namespace nimbalo
