#include "NimbaloApp/exporting/ShareText.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <variant>

#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/exporting/ExportSheetText.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo {

namespace {

const char* const kDot = " \u00B7 ";

}  // namespace

namespace ExportStatusText {

int percent(double progress) {
    if (!(progress > 0)) return 0;
    // A hair of slack so 0.29 reads 29, not the 28.999… the product makes;
    // far too little to lift 0.999 to 100.
    return int(std::min(100.0, std::floor(progress * 100 + 1e-9)));
}

std::string runningLabel(const std::optional<std::string>& label, double progress, std::optional<double> remaining) {
    std::string out = label.value_or("Exporting") + kDot;
    if (!remaining) return out + std::to_string(percent(progress)) + "%";
    return out + std::to_string(int64_t(std::ceil(std::max(0.0, *remaining)))) + " s left";
}

std::string runningAccessible(double progress) {
    return "Exporting, " + std::to_string(percent(progress)) + " percent";
}

std::string doneTitle(size_t files) { return files < 2 ? "Exported" : "Exported " + std::to_string(files); }

}  // namespace ExportStatusText

namespace ExportedFilesText {

std::optional<Path> shownFile(const std::vector<Path>& files, const std::optional<Path>& hovered) {
    if (hovered && std::find(files.begin(), files.end(), *hovered) != files.end()) return hovered;
    if (files.empty()) return std::nullopt;
    return files.front();
}

bool highlighted(const std::vector<Path>& files, const Path& row, const std::optional<Path>& shown) {
    return files.size() >= 2 && shown && *shown == row;
}

std::string header(size_t files) {
    return files == 1 ? "Exported" : "Exported " + std::to_string(files) + " files";
}

std::optional<std::string> folderLine(const std::vector<Path>& files, double seconds) {
    if (files.empty()) return std::nullopt;
    return "In " + files.front().parent_path().filename().string() + kDot + "took " + ostrel::NumText::fixed(seconds, 1) + " s";
}

std::string folderPath(const std::vector<Path>& files) {
    return files.empty() ? std::string() : files.front().parent_path().string();
}

std::optional<int64_t> gifWidth(const Path& file) {
    // "GIF87a" or "GIF89a", then the logical screen's width, low byte first.
    std::ifstream in(file, std::ios::binary);
    char head[8] = {};
    if (!in.read(head, sizeof head)) return std::nullopt;
    if (std::string(head, 3) != "GIF") return std::nullopt;
    return int64_t(uint8_t(head[6])) | int64_t(uint8_t(head[7])) << 8;
}

std::optional<std::string> gifNote(const std::string& name, int64_t askedWidth, int64_t madeWidth,
                                   int64_t maxBytes) {
    if (madeWidth <= 0 || madeWidth >= askedWidth) return std::nullopt;
    return (name.empty() ? std::string("GIF") : name) + " \u00b7 " + std::to_string(madeWidth) +
           " px to stay under " + ostrel::NumText::formatFileSize(double(maxBytes));
}

}  // namespace ExportedFilesText

namespace ShareText {

std::string cardDetail(const std::string& detail, double room,
                       const std::function<double(const std::string&)>& width) {
    if (width(detail) <= room) return detail;
    static const std::string separator = " \u00B7 ";
    std::optional<std::string> best;
    double widest = 0;
    for (size_t at = detail.find(separator); at != std::string::npos; at = detail.find(separator, at + 1)) {
        const std::string first = detail.substr(0, at);
        const std::string second = detail.substr(at + separator.size());
        const double longer = std::fmax(width(first), width(second));
        if (longer > room || (best && longer >= widest)) continue;
        best = first + "\n" + second;
        widest = longer;
    }
    return best.value_or(detail);
}

using ostrel::OutputAspect;
using ostrel::OutputKind;

const ExportPresetSpec* shown(const std::optional<std::string>& focused, const std::set<std::string>& selected) {
    const auto& all = ExportPresetSpec::all();
    if (focused) {
        const auto at = std::find_if(all.begin(), all.end(), [&](const auto& row) { return row.id == *focused; });
        if (at != all.end()) return &*at;
    }
    const auto chosen = ExportSheetText::chosenPresets(selected);
    return chosen.empty() ? nullptr : chosen.front();
}

std::optional<std::string> focusEntered(const std::string& id) { return id; }

std::optional<std::string> focusLeft(const std::optional<std::string>& focused, const std::string& id) {
    if (focused == id) return std::nullopt;
    return focused;
}

std::string heading(size_t selected) {
    return selected == 0 ? "Pick one or more" : std::to_string(selected) + " selected";
}

std::string exportButton(size_t selected) {
    return selected == 1 ? "Export 1 File" : "Export " + std::to_string(selected) + " Files";
}

std::vector<OutputAspect> reviewShapes(const std::set<std::string>& selected) {
    std::vector<OutputAspect> out;
    for (const ExportPresetSpec* row : ExportSheetText::chosenPresets(selected))
        if (row->kind != OutputKind::png) out.push_back(row->aspect);
    return out;
}

std::string progressText(double progress, std::optional<double> remaining) {
    std::string out = std::to_string(ExportStatusText::percent(progress)) + "%";
    if (!remaining) return out;
    return out + kDot + "about " + std::to_string(int64_t(std::round(std::max(0.0, *remaining)))) + " s left";
}

CardStatus cardStatus(const std::string& id, const BatchState& batch) {
    using K = CardStatus::Kind;
    const auto at = std::find(batch.jobIDs.begin(), batch.jobIDs.end(), id);
    if (at == batch.jobIDs.end()) return {};
    if (std::holds_alternative<ExportState::Idle>(batch.state.value)) return {};
    if (batch.failedIDs.contains(id)) return {K::notExported};
    const int64_t i = at - batch.jobIDs.begin();
    if (std::holds_alternative<ExportState::Running>(batch.state.value)) {
        if (i < batch.jobIndex) return {K::saved};
        if (i == batch.jobIndex) return {K::exporting, batch.jobProgress};
        return {K::waiting};
    }
    if (std::holds_alternative<ExportState::Done>(batch.state.value)) return {K::saved};
    return {i >= batch.jobIndex ? K::notExported : K::saved};
}

bool wrongLength(const ExportPresetSpec& spec, double length) {
    return ExportSheetText::presetWarning(spec, length).has_value();
}

std::string estimate(double bytes) {
    return "About " + ostrel::NumText::formatFileSize(std::trunc(std::max(0.0, bytes)));
}

std::string presetDetail(const ExportPresetSpec& spec, int64_t gifWidth) {
    std::string detail = spec.detail;
    if (spec.kind != ostrel::OutputKind::gif || gifWidth == spec.gifWidth) return detail;
    const std::string written = std::to_string(spec.gifWidth) + " px";
    if (const size_t at = detail.find(written); at != std::string::npos)
        detail.replace(at, written.size(), std::to_string(gifWidth) + " px");
    return detail;
}

std::string wrongLengthTip(double length) {
    return "App Store Connect only takes previews 15 to 30 seconds long. This video is " + formatTime(length) + ".";
}

std::string cardAccessible(const ExportPresetSpec& spec, bool wrong) {
    return spec.name + ", " + spec.detail + (wrong ? ", needs 15 to 30 seconds" : "");
}

IconSize shapeIconSize(OutputAspect aspect) {
    const ostrel::PixelSize px = ostrel::size(aspect, ostrel::OutputPreset::hd1080);
    const double r = double(px.width) / double(px.height);
    constexpr double kLong = 34;
    if (r < 1) return {kLong * r, kLong};
    return {kLong, kLong / r};
}

}  // namespace ShareText

}  // namespace nimbalo
