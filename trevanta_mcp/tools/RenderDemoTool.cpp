#include "trevanta_mcp/tools/RenderDemoTool.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "OstrelKit/analysis/CaptionTranscriber.h"
#include "OstrelKit/analysis/PrivacyScan.h"
#include "OstrelKit/analysis/TouchDetection.h"
#include "OstrelKit/export/Exporter.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/project/ExportOptions.h"
#include "OstrelKit/records/DeviceSizeInfo.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/media/DeviceRecognition.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/rendering/BackgroundResolver.h"
#include "OstrelKit/timeline/CaptionSRT.h"
#include "OstrelKit/timeline/DevicePlacement.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "trevanta_mcp/ToolDispatch.h"
#include "trevanta_mcp/project/MCPProjectFile.h"
#include "trevanta_mcp/project/OpenedProject.h"
#include "trevanta_mcp/project/Presets.h"
#include "trevanta_mcp/tools/CaptionTool.h"
#include "trevanta_mcp/tools/ForwardedTools.h"
#include "trevanta_mcp/tools/ToolArgs.h"

namespace mcp {
namespace {

namespace fs = std::filesystem;
using arg::flag;
using arg::number;
using arg::refusal;
using arg::text;

const ostrel::Rgb kFirstColour{0.36f, 0.42f, 0.98f};
const ostrel::Rgb kSecondColour{0.09f, 0.07f, 0.25f};

// Numbers the export would take without a word but cannot honour.
std::optional<std::string> badNumber(const Value& args) {
    for (const char* key : {"fps", "start", "end", "still_time", "auto_zoom"}) {
        auto found = args.find(key);
        if (found != args.end() && found->is_number() && !std::isfinite(found->get<double>()))
            return "error: " + std::string(key) + " must be a finite number.";
    }
    if (auto fps = args.find("fps"); fps != args.end() && fps->is_number() && wholePart(*fps).value_or(0) <= 0)
        return "error: fps must be 1 or more frames a second.";
    if (auto zoom = number(args, "auto_zoom"); zoom && (*zoom < 0 || *zoom > 1))
        return "error: auto_zoom must be between 0 and 1.";
    return std::nullopt;
}

// Trims must fall within the recording; a still picture lasts its still duration.
std::optional<std::string> badTrim(const ostrel::ExportOptions& options, double duration) {
    if (options.start < 0 || options.start >= duration)
        return "error: start must be at least 0 and before the recording's end (" + std::to_string(duration) + " s).";
    if (options.end && (*options.end <= options.start || *options.end > duration))
        return "error: end must come after start and no later than the recording's end.";
    if (options.stillTime && (*options.stillTime < 0 || *options.stillTime > duration))
        return "error: still_time must fall within the recording.";
    return std::nullopt;
}

void chooseShape(const Value& args, ostrel::ExportOptions& options) {
    options.preset = text(args, "resolution") == std::optional<std::string>("4k") ? ostrel::OutputPreset::uhd4k
                                                                                 : ostrel::OutputPreset::hd1080;
    if (auto codec = text(args, "codec"))
        if (auto named = ostrel::fromRawValue<ostrel::OutputCodec>(*codec)) options.codec = *named;
    if (auto fps = args.find("fps"); fps != args.end())
        if (auto whole = wholePart(*fps)) options.fps = *whole;
    if (auto aspect = text(args, "aspect"))
        if (auto named = ostrel::fromRawValue<ostrel::OutputAspect>(*aspect)) {
            options.aspect = *named;
            if (ostrel::isAppStore(*named)) {
                options.codec = ostrel::OutputCodec::h264;
                options.fps = 30;
            }
        }
    if (auto preset = text(args, "preset"))
        if (auto entry = motionEntryNamed(*preset)) options.motion = entry->preset;
}

void chooseBackground(const Value& args, ostrel::ExportOptions& options) {
    const auto kind = text(args, "background");
    if (!kind) return;
    auto colour = [&](const char* key, ostrel::Rgb fallback) {
        auto hex = text(args, key);
        return hex ? ostrel::rgbFromHex(*hex).value_or(fallback) : fallback;
    };
    const ostrel::Rgb first = colour("color1", kFirstColour);
    const ostrel::Rgb second = colour("color2", kSecondColour);
    using Choice = ostrel::BackgroundChoice;
    if (*kind == "auto") options.background = Choice::Auto{};
    if (*kind == "solid") options.background = Choice::Solid{first};
    if (*kind == "gradient") options.background = Choice::Gradient{first, second};
    if (*kind == "blur") options.background = Choice::BlurredVideo{};
    if (*kind == "transparent") options.background = Choice::Transparent{};
}

void addWords(const Value& args, ostrel::ExportOptions& options, double duration) {
    if (auto title = text(args, "title"); title && !title->empty()) {
        ostrel::Title headline;
        headline.text = *title;
        headline.start = 0.4;
        headline.duration = std::max(duration - 0.8, 1.5);
        const auto position = text(args, "title_position").value_or("top");
        headline.y = position == "middle" || position == "center" ? 0.5f : position == "bottom" ? 0.87f : 0.13f;
        options.titles = {headline};
    }
    if (auto name = text(args, "intro_name")) {
        options.cards.intro = true;
        options.cards.name = *name;
    }
    if (auto name = text(args, "outro_name")) {
        options.cards.outro = true;
        options.cards.outroName = *name;
    }
    if (auto tagline = text(args, "tagline")) options.cards.tagline = options.cards.outroTagline = *tagline;
    if (auto tagline = text(args, "outro_tagline")) options.cards.outroTagline = *tagline;
    if (auto music = text(args, "music_path")) options.audio.music = fs::path(*music);
    if (auto style = text(args, "caption_style"))
        if (auto preset = ostrel::fromRawValue<ostrel::CaptionPreset>(*style))
            ostrel::apply(*preset, options.captions.style);
}

void addCaptions(const Value& args, const fs::path& input, ostrel::ExportOptions& options) {
    if (auto srt = text(args, "captions_srt")) {
        options.captions.cues = ostrel::CaptionSRT::parse(*srt);
    } else if (auto file = text(args, "captions_file")) {
        auto read = ostrel::SafeFs::readAll(*file);
        if (!read) throw ToolError(read.error().description);
        options.captions.cues = ostrel::CaptionSRT::parse(*read);
    } else if (flag(args, "auto_captions")) {
        ostrel::CaptionTranscriber::Request request;
        request.locale = currentLocale();
        auto cues = ostrel::CaptionTranscriber::transcribe(input, request);
        if (!cues) throw ToolError(cues.error().description());
        options.captions.cues = std::move(*cues);
    }
}

// The extra devices' paths when "extra_devices" is a list of texts alone.
std::vector<std::string> extraPaths(const Value& args) {
    const auto found = args.find("extra_devices");
    if (found == args.end() || !found->is_array()) return {};
    std::vector<std::string> paths;
    for (const auto& entry : *found) {
        if (!entry.is_string()) return {};
        paths.push_back(entry.get<std::string>());
    }
    return paths;
}

// One track a path, then the layout over all of them; a path with nothing at it is refused.
std::optional<std::string> addDevices(const Value& args, const std::vector<std::string>& paths, double duration,
                                      ostrel::ExportOptions& options) {
    if (paths.empty()) return std::nullopt;
    std::vector<ostrel::DeviceTrack> tracks;
    for (const auto& path : paths) {
        std::error_code failed;
        const fs::path file = fs::absolute(path, failed);
        if (failed || !fs::exists(file, failed)) return "extra device file not found: " + path;
        const ostrel::MediaInput media =
            arg::done(ostrel::MediaInput::load(file, ostrel::MediaInput::defaultStillDuration));
        ostrel::DeviceTrack track = ostrel::DeviceTrack::make(ostrel::Uuid::random(), std::nullopt, file, media.duration, 0);
        const ostrel::NaturalSize pixels = media.pixelSize();
        track.deviceSize = ostrel::DeviceSizes::matching(pixels.width, pixels.height);
        tracks.push_back(std::move(track));
    }
    ostrel::MultiDeviceLayout layout = ostrel::MultiDeviceLayout::angledPair;
    if (auto named = text(args, "layout"))
        if (auto known = ostrel::fromRawValue<ostrel::MultiDeviceLayout>(*named)) layout = *known;
    options.primaryVisibleEnd =
        ostrel::MultiDeviceLayouts::apply(layout, duration, options.style, options.primaryPlacement, tracks);
    options.extraTracks = std::move(tracks);
    return std::nullopt;
}

int64_t fileBytes(const fs::path& file) {
    std::error_code failed;
    const auto bytes = fs::file_size(file, failed);
    return failed ? 0 : int64_t(bytes);
}

}  // namespace

Value renderDemoTool(const Value& args, ostrel::Exporter& exporter, const ProgressSink& progress) {
    const auto inputText = text(args, "input_path");
    const auto outputText = text(args, "output_path");
    if (!inputText || !outputText) return refusal("missing required parameters: input_path, output_path");
    std::error_code failed;
    const fs::path input = fs::absolute(*inputText, failed);
    if (failed || !fs::exists(input, failed)) return refusal("input not found: " + *inputText);
    const fs::path output = fs::absolute(*outputText, failed);
    // The export reads the input, the music, the captions file and the extra
    // devices: none may be written over.
    const std::vector<std::string> extras = extraPaths(args);
    std::vector<std::optional<std::string>> reads{*inputText, text(args, "music_path"), text(args, "captions_file")};
    reads.insert(reads.end(), extras.begin(), extras.end());
    for (const auto& read : reads)
        if (read && ostrel::SafeFs::sameFile(*read, output))
            return refusal("error: output_path is a file this render reads (" + *read +
                           "): name a new file for the video.");
    if (auto bad = badNumber(args)) return refusal(*bad);

    ostrel::ExportOptions options;
    chooseShape(args, options);
    const ostrel::MediaInput media =
        arg::done(ostrel::MediaInput::load(input, ostrel::MediaInput::defaultStillDuration));
    const ostrel::NaturalSize pixels = media.pixelSize();
    options.style.deviceSize = ostrel::DeviceSizes::matching(pixels.width, pixels.height);
    options.style.screenOnly = ostrel::isComputerScreen(pixels.width, pixels.height);
    if (auto look = text(args, "look")) applyNamedLook(*look, options.style, options.background);
    chooseBackground(args, options);
    if (flag(args, "hide_status_bar")) options.crop.top = ostrel::CropSettings::statusBar;
    if (auto start = number(args, "start")) options.start = *start;
    if (auto end = number(args, "end")) options.end = *end;
    if (auto still = number(args, "still_time")) options.stillTime = *still;
    if (auto zoom = number(args, "auto_zoom")) options.style.autoZoom = float(*zoom);
    if (auto missing = addDevices(args, extras, media.duration, options)) return refusal(*missing);
    if (auto markers = args.find("rotation_markers"); markers != args.end())
        options.rotationMarkers = parseRotationMarkers(*markers);
    if (auto bad = badTrim(options, media.duration)) return refusal(*bad);
    addWords(args, options, media.duration);
    addCaptions(args, input, options);
    if (flag(args, "detect_taps")) options.touches = arg::done(ostrel::TouchDetection::detect(input));
    if (flag(args, "find_private_info"))
        options.censors = ostrel::censorRegions(arg::done(ostrel::PrivacyScan::scan(input)), std::nullopt);

    fs::create_directories(output.parent_path(), failed);
    if (failed) throw ToolError("Couldn't make the folder “" + output.parent_path().string() + "” (" + failed.message() + ").");
    ostrel::ExportProgress frames;
    if (progress)
        frames = [&progress](double p) {
            const double percent = std::floor(std::clamp(p, 0.0, 1.0) * 10000) / 100;
            progress(Value{{"percent", percent}, {"message", "Rendering: " + std::to_string(int(percent)) + " %"}});
        };
    const ostrel::ExportStats stats = arg::done(exporter.exportInput(input, output, options, frames));
    return ToolDispatch::toolResult(Value{
        {"outputPath", output.string()},
        {"bytes", fileBytes(output)},
        {"frames", stats.frames},
        {"outputSeconds", stats.outputSeconds},
        {"wallSeconds", stats.wallSeconds},
        {"fps", stats.wallSeconds > 0 ? double(stats.frames) / stats.wallSeconds : 0.0},
        {"devices", 1 + options.extraTracks.size()},
        {"captions", options.captions.cues.size()},
    });
}

}  // namespace mcp
