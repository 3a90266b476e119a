#include "NimbaloApp/editing/exports/ExportPresets.h"

namespace nimbalo {

using ostrel::OutputAspect;
using ostrel::OutputCodec;
using ostrel::OutputKind;
using ostrel::OutputPreset;

const std::vector<ExportPresetSpec>& ExportPresetSpec::all() {
    static const std::vector<ExportPresetSpec> rows{
        {"youtube-4k", "YouTube 4K", "16:9 \u00B7 3840\u00D72160 \u00B7 HEVC \u00B7 60 fps", OutputKind::mp4, OutputAspect::landscape,
         OutputPreset::uhd4k, OutputCodec::hevc, 60, 800},
        {"web-1080", "Website 1080p", "16:9 \u00B7 1920\u00D71080 \u00B7 H.264 \u00B7 30 fps", OutputKind::mp4, OutputAspect::landscape,
         OutputPreset::hd1080, OutputCodec::h264, 30, 800},
        {"reels", "Reels & TikTok", "9:16 \u00B7 1080\u00D71920 \u00B7 H.264 \u00B7 60 fps", OutputKind::mp4,
         OutputAspect::portrait, OutputPreset::hd1080, OutputCodec::h264, 60, 800},
        {"feed", "Instagram Feed", "4:5 \u00B7 1080\u00D71350 \u00B7 H.264 \u00B7 30 fps", OutputKind::mp4, OutputAspect::social,
         OutputPreset::hd1080, OutputCodec::h264, 30, 800},
        {"app-store", "App Store Preview", "886\u00D71920 \u00B7 H.264 \u00B7 30 fps", OutputKind::mp4,
         OutputAspect::appStore886, OutputPreset::hd1080, OutputCodec::h264, 30, 800},
        {"gif", "GIF for a README", "16:9 \u00B7 800 px \u00B7 20 fps", OutputKind::gif, OutputAspect::landscape,
         OutputPreset::hd1080, OutputCodec::h264, 20, 800},
        {"poster", "Poster Image", "16:9 \u00B7 3840\u00D72160 PNG \u00B7 final pose", OutputKind::png, OutputAspect::landscape,
         OutputPreset::uhd4k, OutputCodec::hevc, 60, 800},
    };
    return rows;
}

std::string_view exportExtension(OutputKind kind, OutputCodec codec) {
    switch (kind) {
        case OutputKind::gif: return "gif";
        case OutputKind::png: return "png";
        case OutputKind::mp4: break;
    }
    return codec == OutputCodec::prores4444 ? "mov" : "mp4";
}

}  // namespace nimbalo
