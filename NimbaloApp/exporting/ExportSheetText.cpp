#include "NimbaloApp/exporting/ExportSheetText.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo {

using ostrel::OutputAspect;
using ostrel::OutputCodec;
using ostrel::OutputKind;

ExportSheetInputs readExportSheet(Features& window) {
    const Exports& e = window.exports;
    const AppModel& m = window.model;
    ExportSheetInputs in;
    in.mode = e.exportMode();
    in.kind = e.outputKind();
    in.codec = e.codec();
    in.aspect = m.aspect();
    in.background = m.backgroundMode();
    in.batchPresets = e.batchPresets();
    in.running = std::holds_alternative<ExportState::Running>(e.exportState().value);
    in.length = m.query().cardTiming().total();
    return in;
}

namespace ExportSheetText {

namespace {

constexpr int kTransparencyNoteHeight = 38;

bool outsideAppStoreLength(double seconds) { return !ostrel::AppStorePreviewLengths::contains(seconds); }

std::string quotedList(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (size_t i = 0; i < texts.size(); ++i) out += (i ? ", \"" : "\"") + texts[i] + "\"";
    return out + "]";
}

}  // namespace

OutputCodec effectiveCodec(OutputAspect aspect, OutputCodec codec) {
    return ostrel::isAppStore(aspect) ? OutputCodec::h264 : codec;
}

bool losesTransparency(const ExportSheetInputs& in) {
    return in.background == ostrel::BackgroundMode::transparent &&
           effectiveCodec(in.aspect, in.codec) != OutputCodec::prores4444;
}

std::vector<ExportRowState> rows(const ExportSheetInputs& in) {
    const bool appStore = ostrel::isAppStore(in.aspect);
    std::vector<ExportRowState> out{{ExportRow::exportAs}};
    switch (in.kind) {
    case OutputKind::mp4:
        out.push_back({ExportRow::codec});
        if (losesTransparency(in)) out.push_back({ExportRow::transparencyNote});
        if (in.codec == OutputCodec::hevc && !appStore) out.push_back({ExportRow::tenBit});
        out.push_back({ExportRow::resolution, !appStore});
        out.push_back({ExportRow::frameRate, !appStore});
        break;
    case OutputKind::gif:
        out.push_back({ExportRow::gifWidth});
        out.push_back({ExportRow::gifFrameRate});
        break;
    case OutputKind::png:
        out.push_back({ExportRow::resolution, !appStore});
        out.push_back({ExportRow::frame});
        break;
    }
    out.push_back({ExportRow::aspect});
    return out;
}

std::vector<ExportNote> notes(const ExportSheetInputs& in) {
    if (in.kind == OutputKind::gif) return {{"Dithered, looping, and kept under 15 MB by shrinking if needed."}};
    if (in.kind != OutputKind::mp4 || !ostrel::isAppStore(in.aspect)) return {};
    std::vector<ExportNote> out{{"App Store previews export as H.264 at 30 fps."}};
    if (outsideAppStoreLength(in.length))
        out.push_back({"App Store Connect only takes previews 15 to 30 seconds long. This video is " +
                           formatTime(in.length) + ".",
                       true});
    return out;
}

int formHeight(const ExportSheetInputs& in) {
    switch (in.kind) {
    case OutputKind::gif: return 382;
    case OutputKind::png: return 330;
    case OutputKind::mp4: break;
    }
    const int base = ostrel::isAppStore(in.aspect) ? 410 : in.codec == OutputCodec::hevc ? 420 : 382;
    return base + (losesTransparency(in) ? kTransparencyNoteHeight : 0);
}

std::string title(const ExportSheetInputs& in) {
    if (in.mode == ExportMode::batch) return "Export Several Formats";
    switch (in.kind) {
    case OutputKind::png: return "Export Image";
    case OutputKind::gif: return "Export GIF";
    case OutputKind::mp4: break;
    }
    return "Export Video";
}

std::string subtitle(const std::string& fileName, ostrel::MotionPreset motion) {
    const auto& table = ostrel::motionPresets();
    std::string name = table.empty() ? std::string() : table.front().title;
    for (const auto& row : table) {
        if (row.preset != motion) continue;
        name = row.title;
        break;
    }
    return fileName + " \u00B7 " + name;
}

ExportButtonState exportButton(const ExportSheetInputs& in) {
    if (in.mode == ExportMode::single) return {"Export", !in.running};
    const size_t n = chosenPresets(in.batchPresets).size();
    return {n > 1 ? "Export " + std::to_string(n) + " Files" : "Export", n > 0 && !in.running};
}

std::vector<const ExportPresetSpec*> chosenPresets(const std::set<std::string>& ids) {
    std::vector<const ExportPresetSpec*> out;
    for (const ExportPresetSpec& row : ExportPresetSpec::all())
        if (ids.contains(row.id)) out.push_back(&row);
    return out;
}

std::optional<std::string> presetWarning(const ExportPresetSpec& row, double length) {
    if (row.kind != OutputKind::mp4 || !ostrel::isAppStore(row.aspect) || !outsideAppStoreLength(length))
        return std::nullopt;
    return "Needs 15\u201330 s; this is " + formatTime(length);
}

std::string sizeText(ostrel::PixelSize size) {
    return std::to_string(size.width) + " \u00D7 " + std::to_string(size.height);
}

std::string atPlayhead(double outputTime) { return "At playhead (" + formatTime(outputTime) + ")"; }

std::string reviewKey(OutputAspect aspect, bool batch, const std::set<std::string>& ids,
                      const std::vector<OutputAspect>& shapes) {
    std::vector<std::string> chosen;
    for (const ExportPresetSpec* row : chosenPresets(ids)) chosen.push_back(row->id);
    std::sort(chosen.begin(), chosen.end());
    std::vector<std::string> shapeNames;
    for (OutputAspect shape : shapes) shapeNames.emplace_back(ostrel::rawValue(shape));
    return std::string(ostrel::rawValue(aspect)) + (batch ? " true " : " false ") + quotedList(chosen) + " " +
           quotedList(shapeNames);
}

std::string reviewLabel(size_t count) {
    return count == 1 ? "1 thing to check first" : std::to_string(count) + " things to check first";
}

}  // namespace ExportSheetText

}  // namespace nimbalo
