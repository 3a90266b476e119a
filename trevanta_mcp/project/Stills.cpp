#include "trevanta_mcp/project/Stills.h"

#include <QByteArray>
#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>

#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/project/ProjectPackage.h"
#include "OstrelKit/records/RawEnum.h"
#include "OstrelKit/scenes/SceneLibrary.h"
#include "trevanta_mcp/ToolDispatch.h"
#include "trevanta_mcp/project/Describe.h"

namespace mcp {

namespace fs = std::filesystem;

namespace {

constexpr double kLastFrame = 1.0 / 60;

std::string shapeForFileName(ostrel::OutputAspect aspect) {
    std::string raw(ostrel::rawValue(aspect));
    std::replace(raw.begin(), raw.end(), ':', 'x');
    return raw;
}

// A number argument, when it is one and finite.
std::optional<double> sheetNumber(const Value& args, const char* key) {
    if (!args.is_object()) return std::nullopt;
    const auto found = args.find(key);
    if (found == args.end() || !found->is_number()) return std::nullopt;
    const double value = found->get<double>();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

bool sheetFlag(const Value& args, const char* key) {
    if (!args.is_object()) return false;
    const auto found = args.find(key);
    return found != args.end() && found->is_boolean() && found->get<bool>();
}

double cardLeadIn(const ostrel::CardTiming& timing) {
    const double intro = timing.intro;
    return intro > 0 && intro - 0.5 >= 0 ? intro - 0.5 : 0;
}

}  // namespace

PictureSize pictureSize(ostrel::OutputAspect aspect, int64_t longSide) {
    const ostrel::PixelSize shape = ostrel::size(aspect, ostrel::OutputPreset::hd1080);
    int64_t side = std::clamp<int64_t>(longSide, 64, 3840);
    side -= side % 2;
    const double w = double(shape.width), h = double(shape.height);
    const auto even = [](double x) { return int(std::max<long>(2 * std::lround(x / 2), 2)); };
    if (w < h) return {even(double(side) * w / h), int(side)};
    return {int(side), even(double(side) * h / w)};
}

fs::path pictureFolder() {
    const fs::path folder = fs::path(QDir::tempPath().toStdString()) / "trevanta-mcp";
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw ToolError(ostrel::SafeFs::error(errno, "create", folder).description);
    // The temporary folder is shared: only a real folder of this user's own will do.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        throw ToolError("The picture folder " + folder.string() +
                        " isn't a folder of your own, so no picture is written there. Give output_path instead.");
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        throw ToolError(ostrel::SafeFs::error(errno, "protect", folder).description);
    return folder;
}

fs::path picturePath(const std::string& path, const std::string& name, const std::vector<fs::path>& projectReads) {
    if (path.empty()) return pictureFolder() / ostrel::SafeFs::cleanName(name, "Picture.png");
    const fs::path target(path);
    std::error_code error;
    if (fs::is_directory(target, error) || target.filename().empty())
        throw ToolError("output_path " + path + " is a folder; name the picture file to write.");
    for (const auto& read : projectReads)
        if (ostrel::SafeFs::sameFile(target, read))
            throw ToolError("output_path " + path + " is a file the project reads; choose another file for the picture.");
    const fs::path folder = target.parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, error);
        if (error) throw ToolError(ostrel::SafeFs::error(error.value(), "create", folder).description);
    }
    return target;
}

std::vector<fs::path> projectFiles(const OpenedProject& project) {
    std::vector<fs::path> files = project.readFiles();
    if (project.url) {
        files.push_back(*project.url);
        files.push_back(ostrel::ProjectPackage::jsonURL(*project.url));
    }
    return files;
}

Value imageResult(const QImage& picture, const fs::path& savedTo, Value info, bool inline_) {
    const auto png = ostrel::pngData(picture);
    if (!png || png->empty()) throw ToolError("couldn't encode the picture");
    const std::string_view bytes(reinterpret_cast<const char*>(png->data()), png->size());
    if (auto written = ostrel::SafeFs::writeAtomic(savedTo, bytes); !written)
        throw ToolError(written.error().description);
    if (!info.is_object()) info = Value::object();
    info["path"] = savedTo.string();
    info["width"] = picture.width();
    info["height"] = picture.height();
    Value result = ToolDispatch::toolResult(info);
    if (inline_ && result["content"].is_array()) {
        const QByteArray base64 = QByteArray(bytes.data(), qsizetype(bytes.size())).toBase64();
        result["content"].push_back(
            Value{{"type", "image"}, {"data", base64.toStdString()}, {"mimeType", "image/png"}});
    }
    return result;
}

std::string frameFileName(const std::string& name, double t, ostrel::OutputAspect aspect) {
    return name + " " + ostrel::NumText::fixed(t, 2) + "s " + shapeForFileName(aspect) + ".png";
}

std::string sheetFileName(const std::string& name, ostrel::OutputAspect aspect) {
    return name + " sheet " + shapeForFileName(aspect) + ".png";
}

SheetTimes sheetTimes(const Value& args, const ostrel::CardTiming& timing) {
    const double c = timing.content;
    const double lead = timing.lead();
    const double latest = c + timing.tail() - kLastFrame;
    const auto hold = [&](double t) { return std::clamp(t, -lead, std::max(latest, -lead)); };
    SheetTimes out;
    const auto given = args.is_object() ? args.find("times") : args.end();
    if (args.is_object() && given != args.end() && given->is_array())
        for (const auto& t : *given) {
            if (out.times.size() == size_t(kMaxSheetCells)) break;
            if (t.is_number() && std::isfinite(t.get<double>())) out.times.push_back(hold(t.get<double>()));
        }
    if (out.times.empty()) {
        const bool cards = sheetFlag(args, "include_cards");
        const int count = int(std::clamp(sheetNumber(args, "count").value_or(12), 2.0, double(kMaxSheetCells)));
        const double from = hold(sheetNumber(args, "from").value_or(cards ? -lead : 0));
        const double to = std::min(std::max(sheetNumber(args, "to").value_or(cards ? latest : c - kLastFrame), from), latest);
        for (int i = 0; i < count; ++i) out.times.push_back(from + (to - from) * i / (count - 1));
    }
    for (double t : out.times) out.drawnAt.push_back(t + lead);
    return out;
}

int sheetColumns(const Value& args, ostrel::OutputAspect aspect) {
    const ostrel::PixelSize shape = ostrel::size(aspect, ostrel::OutputPreset::hd1080);
    const double fallback = shape.width < shape.height ? 6 : 4;
    return int(std::clamp(sheetNumber(args, "columns").value_or(fallback), 1.0, 12.0));
}

std::string cellLabel(double drawnAt, const ostrel::CardTiming& timing) {
    const double v = drawnAt - cardLeadIn(timing);
    std::string label = ostrel::NumText::fixed(v, 2) + " s";
    const std::string where = part(v, timing);
    if (where != "video") label += " \u00b7 " + where;
    return label;
}

Value sheetInfo(const SheetTimes& times, ostrel::OutputAspect aspect, double videoLength, int columns) {
    Value listed = Value::array();
    for (double t : times.times) listed.push_back(secs(t));
    return Value{{"aspect", std::string(ostrel::rawValue(aspect))},
                 {"videoLength", secs(videoLength)},
                 {"times", listed},
                 {"columns", columns},
                 {"note",
                  "Frames run left to right, top to bottom; each is labelled with its time in seconds from the "
                  "video's in point."}};
}

StillsCache::StillsCache(Maker maker) : maker_(std::move(maker)) {}

std::string StillsCache::keyOf(const OpenedProject& project) {
    if (project.live) return *project.live;
    if (project.url) return project.url->string();
    return project.name;
}

std::shared_ptr<ostrel::FrameStills> StillsCache::makeStills(const OpenedProject& project) {
    auto options =
        project.file.renderOptions([](const std::string& id) { return ostrel::SceneLibrary::folderFor(id); });
    auto made = ostrel::FrameStills::make(project.footage, options);
    if (!made) throw ToolError(made.error().description());
    return std::shared_ptr<ostrel::FrameStills>(std::move(*made));
}

ostrel::Task<std::shared_ptr<ostrel::FrameStills>> StillsCache::stills(const OpenedProject& project,
                                                                       ostrel::Workers& workers,
                                                                       ostrel::CancelToken token) {
    const std::string key = keyOf(project);
    if (auto found = entries_.find(key); found != entries_.end() && found->second.stamp == project.stamp)
        co_return found->second.stills;
    // The worker owns its copy of the project and of the maker.
    auto work = [maker = maker_, opened = project] { return maker(opened); };
    std::shared_ptr<ostrel::FrameStills> made = co_await ostrel::onWorker(workers, token, work);
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_[key] = Entry{project.stamp, made};
    co_return made;
}

}  // namespace mcp
