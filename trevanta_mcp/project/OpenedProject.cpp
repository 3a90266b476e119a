#include "trevanta_mcp/project/OpenedProject.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <set>
#include <system_error>

#include "OstrelKit/agentlink/AgentVocabulary.h"
#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/project/ProjectPackage.h"

namespace fs = std::filesystem;

namespace mcp {
namespace {

std::optional<std::string> textArg(const Value& args, const char* key) {
    auto found = args.find(key);
    if (found == args.end() || !found->is_string()) return std::nullopt;
    auto text = found->get<std::string>();
    if (text.empty()) return std::nullopt;
    return text;
}

// A file the project may read, as the disk names it: links resolved, dots folded.
std::string resolvedPath(const fs::path& path) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(path, ec);
    return (ec ? path.lexically_normal() : resolved).string();
}

std::string shortestText(double x) {
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return std::string(buffer, end);
}

std::string modificationStamp(const fs::path& json) {
    std::error_code ec;
    auto written = fs::last_write_time(json, ec);
    if (ec) return kEarliestStamp;
    // Whole seconds and their fraction apart: nanoseconds since 1970 as one
    // double lose the fraction's last digits.
    const auto since = std::chrono::file_clock::to_sys(written).time_since_epoch();
    const auto whole = std::chrono::floor<std::chrono::seconds>(since);
    const std::chrono::duration<double> fraction = since - whole;
    return shortestText(static_cast<double>(whole.count()) + fraction.count());
}

// Where a project's relative media paths start: the folder holding it.
std::optional<fs::path> folderOf(const std::optional<fs::path>& url) {
    if (!url) return std::nullopt;
    return url->parent_path();
}

void resolveMedia(OpenedProject& opened) {
    const auto folder = folderOf(opened.url);
    auto footage = opened.file.footage(folder, [](const ostrel::ClipRef&) { return std::optional<fs::path>(); });
    if (!footage) throw ToolError(footage.error().description());
    opened.footage = std::move(*footage);
    if (auto moved = opened.file.findExtraTracks(folder); !moved) throw ToolError(moved.error().description());
}

std::string decodeFaultText(const ostrel::ProjectFile::DecodeFault& fault) {
    if (const auto* e = std::get_if<ostrel::ProjectError>(&fault)) return e->description();
    return std::get<ostrel::json::DecodeError>(fault).what();
}

}  // namespace

Value secs(double x) {
    if (!std::isfinite(x)) x = 0;
    const std::string text = ostrel::NumText::fixed(x, 3);
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    // Whole numbers go out as integers, which the writer shows without ".0".
    if (std::fabs(back) < 1e15 && back == std::trunc(back)) return Value(static_cast<int64_t>(back));
    return Value(back);
}

Value OpenedProject::identity() const {
    Value keys = Value::object();
    if (live) keys["project"] = *live;
    if (revision) keys["revision"] = *revision;
    if (url) keys["projectPath"] = url->string();
    return keys;
}

std::vector<fs::path> OpenedProject::readFiles() const {
    std::vector<fs::path> read;
    for (const auto& clip : footage.clips) read.push_back(clip.url);
    if (file.extraTracks)
        for (const auto& track : *file.extraTracks)
            if (!track.hidden) read.push_back(track.url);
    if (file.environmentImage) read.push_back(*file.environmentImage);
    if (file.backgroundMode == ostrel::BackgroundMode::image && file.backgroundImage)
        read.push_back(*file.backgroundImage);
    if (file.backgroundMode == ostrel::BackgroundMode::video && file.backgroundVideo)
        read.push_back(*file.backgroundVideo);
    if (file.cards.logo && (file.cards.intro || file.cards.outro)) read.push_back(*file.cards.logo);
    for (const auto& title : file.liveTitles())
        if (title.image) read.push_back(*title.image);
    for (const auto& clip : file.liveAudio().clips) read.push_back(clip.url);
    return read;
}

std::vector<std::string> OpenedProject::outsideFiles() const {
    if (live || !url) return {};
    const std::vector<fs::path> read = readFiles();
    const std::string folder = resolvedPath(fs::absolute(*url).parent_path()) + "/";
    std::set<std::string> outside;
    for (const auto& path : read) {
        std::string resolved = resolvedPath(fs::absolute(path));
        if (!resolved.starts_with(folder)) outside.insert(std::move(resolved));
    }
    return {outside.begin(), outside.end()};
}

Value OpenedProject::noting(Value answer) const {
    const auto outside = outsideFiles();
    if (outside.empty()) return answer;
    answer["filesOutsideProjectFolder"] = outside;
    answer["filesOutsideNote"] =
        "This project reads these files from outside its own folder. Usual for a recording kept elsewhere; for a "
        "project from someone else, check they are the files you expect before showing its frames.";
    return answer;
}

OpenedProject project(const Value& args, AppLink& link, const std::string& agent) {
    if (args.is_object()) {
        if (auto live = textArg(args, "project")) return liveProject(*live, link, agent);
        if (auto path = textArg(args, "project_path")) return openProject(*path);
    }
    throw ToolError(
        "name the project: project (\"live\", or \"live:<id>\" from trevanta_status) for one open in Trevanta, or "
        "project_path for a saved .kestrune file");
}

OpenedProject openProject(const std::string& path) {
    std::error_code ec;
    fs::path url = fs::absolute(fs::path(path), ec).lexically_normal();
    if (url.filename().empty()) url = url.parent_path();
    if (ec || !fs::exists(url, ec)) throw ToolError("project not found: " + path);
    auto read = ostrel::ProjectFile::read(url);
    if (!read) throw ToolError(ostrel::describe(read.error()));

    OpenedProject opened;
    opened.file = std::move(*read);
    opened.url = url;
    resolveMedia(opened);
    opened.name = url.stem().string();
    opened.stamp = modificationStamp(ostrel::ProjectPackage::jsonURL(url));
    return opened;
}

OpenedProject liveProject(const std::string& id, AppLink& link, const std::string& agent) {
    return liveProjectFrom(link.call(std::string(ostrel::AgentVocabulary::opName(ostrel::AgentOp::project)),
                                     Value{{"project", id}}, agent, 300));
}

OpenedProject liveProjectFrom(const Value& answer) {
    if (!answer.is_object()) throw ToolError("Trevanta sent no project");
    auto json = answer.find("json");
    auto live = answer.find("project");
    if (json == answer.end() || !json->is_string() || live == answer.end() || !live->is_string())
        throw ToolError("Trevanta sent no project");
    auto decoded = ostrel::ProjectFile::decode(json->get<std::string>());
    if (!decoded) throw ToolError(decodeFaultText(decoded.error()));

    OpenedProject opened;
    opened.file = std::move(*decoded);
    if (auto path = answer.find("path"); path != answer.end() && path->is_string())
        opened.url = fs::path(path->get<std::string>());
    resolveMedia(opened);
    if (auto revision = answer.find("revision"); revision != answer.end() && revision->is_number()) {
        const double number = revision->get<double>();
        if (std::isfinite(number) && std::fabs(number) < 9e18) opened.revision = static_cast<int64_t>(number);
    }
    opened.live = live->get<std::string>();
    auto name = answer.find("name");
    opened.name = name != answer.end() && name->is_string() ? name->get<std::string>() : *opened.live;
    if (auto tapped = answer.find("tapped"); tapped != answer.end() && tapped->is_array())
        if (std::all_of(tapped->begin(), tapped->end(), [](const Value& v) { return v.is_object(); }))
            opened.tapped.assign(tapped->begin(), tapped->end());
    if (auto music = answer.find("music"); music != answer.end() && music->is_object()) opened.music = *music;
    opened.stamp = *opened.live + "@" + (opened.revision ? std::to_string(*opened.revision) : "-1");
    return opened;
}

}  // namespace mcp
