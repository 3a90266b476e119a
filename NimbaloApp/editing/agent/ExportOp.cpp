#include "NimbaloApp/editing/agent/ExportOp.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/ParsedArgs.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/export/ExportInputs.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::ExportOp {

namespace fs = std::filesystem;
namespace json = ostrel::json;
using Refused = Exports::AgentExportRefusal;

namespace {

constexpr std::array<int64_t, 5> kFrameRates{24, 25, 30, 50, 60};

std::string lowerExtension(const fs::path& path) {
    std::string ext = path.extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext;
}

// Where the output would replace something the project needs, or a folder.
void notOverInputs(const Features& window, const fs::path& to, const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(to, ec))
        throw Refusal("EXISTS", path + " is a folder: give the path of the file to write.");
    const auto& footage = window.model.footage();
    if (!footage) return;
    if (const auto input = ostrel::inputAt(ostrel::exportInputs(*footage, window.exports.baseOptions()), to))
        throw Refusal("EXISTS", path + " is " + input->role +
                                    ": writing the export there would lose it. Choose another path.");
}

Refusal refusalOf(const Refused& r) {
    switch (r.kind()) {
    case Refused::Kind::noVideo: return Refusal("NO_VIDEO", "This window has no recording open.");
    case Refused::Kind::busy: return Refusal("BUSY", "An export is already running in this window.");
    case Refused::Kind::standIns: {
        std::string list;
        for (const auto& t : r.texts()) list += (list.empty() ? "\u201C" : ", \u201C") + t + "\u201D";
        return Refusal("STAND_IN_TITLES", "These titles still have their stand-in words: " + list +
                                              ". Change or delete them (edit_title) first.");
    }
    case Refused::Kind::previewLength:
        return Refusal("PREVIEW_LENGTH", "An App Store preview is 15-30 s long; this one is " +
                                             ostrel::NumText::fixed(r.seconds(), 1) +
                                             " s. Cut it (edit_timeline) first.");
    }
    return Refusal("FAILED", r.what());
}

constexpr ostrel::AgentToolId kExportTool = ostrel::AgentToolId::exportProject;

// The file to write, read before anything else.
struct Target {
    static constexpr ostrel::AgentToolId tool = kExportTool;
    std::optional<std::string> path;
    std::optional<bool> replace;
    static const AgentArgs::Fields<Target>& fields() {
        static const AgentArgs::Fields<Target> all = {AgentArgs::field("path", &Target::path),
                                                      AgentArgs::field("replace", &Target::replace)};
        return all;
    }
};

// What the file is made as, once it may be written.
struct Options {
    static constexpr ostrel::AgentToolId tool = kExportTool;
    std::optional<ostrel::OutputAspect> aspect;
    std::optional<std::string> quality;  // a name it doesn't take leaves the project's
    std::optional<int64_t> fps;
    std::optional<double> time;
    std::optional<int64_t> gifWidth;
    static const AgentArgs::Fields<Options>& fields() {
        static const AgentArgs::Fields<Options> all = {
            AgentArgs::namedField("aspect", &Options::aspect,
                                  [](const std::string& text) {
                                      const auto aspect = ostrel::fromRawValue<ostrel::OutputAspect>(text);
                                      if (!aspect)
                                          throw Refusal("BAD_REQUEST", "aspect is one of " +
                                                                           AgentArgs::rawNameList<ostrel::OutputAspect>());
                                      return aspect;
                                  }),
            AgentArgs::field("quality", &Options::quality),
            AgentArgs::field("fps", &Options::fps),
            AgentArgs::field("time", &Options::time),
            AgentArgs::field("gif_width", &Options::gifWidth),
        };
        return all;
    }
};

}  // namespace

Plan read(const Features& window, const json::Value& args) {
    Plan plan;
    const Target target = AgentArgs::parse<Target>(args);
    const auto& path = target.path;
    if (!path || !path->starts_with("/"))
        throw Refusal("BAD_REQUEST", "path is needed: an absolute path ending in .mp4, .mov, .gif or .png.");
    plan.to = fs::path(*path).lexically_normal();
    const std::string ext = lowerExtension(plan.to);
    if (ext != "mp4" && ext != "m4v" && ext != "mov" && ext != "gif" && ext != "png")
        throw Refusal("BAD_REQUEST",
                      "The file ends in .mp4, .mov (ProRes 4444, keeps transparency), .gif or .png (one frame).");
    plan.mov = ext == "mov";
    plan.png = ext == "png";
    plan.movie = ext == "mp4" || ext == "m4v" || plan.mov;
    const bool replacing = target.replace.value_or(false);
    std::error_code ec;
    if (!replacing && fs::exists(fs::symlink_status(plan.to, ec)))
        throw Refusal("EXISTS", "Something is already at " + *path +
                                    ": pass replace true to write over it, or choose another path.");
    notOverInputs(window, plan.to, *path);
    const Options options = AgentArgs::parse<Options>(args);
    plan.aspect = options.aspect;
    if (const auto& quality = options.quality) plan.quality = ostrel::fromRawValue<ostrel::OutputPreset>(*quality);
    if (const auto fps = options.fps)
        if (std::find(kFrameRates.begin(), kFrameRates.end(), *fps) != kFrameRates.end()) plan.fps = fps;
    if (const auto time = options.time; time && plan.png) {
        const double intro = window.model.query().cardTiming().intro;
        plan.stillTime = *time + (intro >= 0.5 ? intro - 0.5 : 0.0);
    }
    if (const auto width = options.gifWidth) plan.gifWidth = std::clamp<int64_t>(*width, 240, 1920);
    return plan;
}

void adjust(const Plan& plan, ostrel::ExportOptions& options) {
    if (plan.aspect) options.aspect = *plan.aspect;
    if (plan.quality) options.preset = *plan.quality;
    if (plan.fps) options.fps = *plan.fps;
    if (plan.mov)
        options.codec = ostrel::OutputCodec::prores4444;
    else if (options.codec == ostrel::OutputCodec::prores4444)
        options.codec = ostrel::OutputCodec::hevc;
    if (ostrel::isAppStore(options.aspect)) {
        options.codec = ostrel::OutputCodec::h264;
        options.fps = 30;
        options.tenBit = false;
    }
    if (plan.stillTime) options.stillTime = plan.stillTime;
    if (plan.gifWidth) options.gifWidth = *plan.gifWidth;
}

ostrel::Task<json::Value> run(Features& window, json::Value args, std::string) {
    const Plan plan = read(window, args);
    const std::function<void(ostrel::ExportOptions&)> adjusting = [plan](ostrel::ExportOptions& o) { adjust(plan, o); };
    ostrel::ExportStats stats;
    try {
        stats = co_await window.exports.agentExported(plan.to, adjusting, window.model.tasks().token());
    } catch (const Refused& r) {
        throw refusalOf(r);
    }
    std::error_code ec;
    const auto bytes = fs::file_size(plan.to, ec);
    co_return json::Value{{"exported", plan.to.string()},
                          {"bytes", ec ? uintmax_t(0) : bytes},
                          {"frames", stats.frames},
                          {"seconds", stats.outputSeconds},
                          {"took", stats.wallSeconds}};
}

}  // namespace nimbalo::ExportOp
