#include "NimbaloApp/editing/exports/ExportPresets.h"

namespace nimbalo {

using ostrel::OutputAspect;
using ostrel::OutputCodec;
using ostrel::OutputKind;
using ostrel::OutputPreset;

const std::vector<ExportPresetSpec>& ExportPresetSpec::all() {
    static const std::vector<ExportPresetSpec> rows{
        {"youtube-4k", "YouTube 4K", "3840 × 2160 HEVC movie at 60 fps", OutputKind::mp4, OutputAspect::landscape,
         OutputPreset::uhd4k, OutputCodec::hevc, 60, 800},
        {"web-1080", "Website 1080p", "1920 × 1080 H.264 movie at 30 fps", OutputKind::mp4, OutputAspect::landscape,
         OutputPreset::hd1080, OutputCodec::h264, 30, 800},
        {"reels", "Reels & TikTok", "Vertical 1080 × 1920 H.264 movie at 60 fps", OutputKind::mp4,
         OutputAspect::portrait, OutputPreset::hd1080, OutputCodec::h264, 60, 800},
        {"feed", "Instagram Feed", "4:5 1080 × 1350 H.264 movie at 30 fps", OutputKind::mp4, OutputAspect::social,
         OutputPreset::hd1080, OutputCodec::h264, 30, 800},
        {"app-store", "App Store Preview", "886 × 1920 H.264 preview at 30 fps, 15 to 30 seconds", OutputKind::mp4,
         OutputAspect::appStore886, OutputPreset::hd1080, OutputCodec::h264, 30, 800},
        {"gif", "GIF for a README", "Looping GIF, 800 pixels wide", OutputKind::gif, OutputAspect::landscape,
         OutputPreset::hd1080, OutputCodec::h264, 20, 800},
        {"poster", "Poster Image", "4K PNG of the final pose", OutputKind::png, OutputAspect::landscape,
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
