// The window's model as a project file and package, and a read project put
// back into a window.
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <sys/stat.h>

#include "NimbaloApp/editing/loading/Loading.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/FileAccess.h"
#include "OstrelKit/project/PackageMedia.h"

Q_DECLARE_LOGGING_CATEGORY(documentLog)

namespace nimbalo {

namespace fs = std::filesystem;

namespace {

ostrel::Rgb engineRgb(const ModelColor& color) {
    // A colour that has no sRGB value reads as white, as the renderer expects.
    if (!std::isfinite(color.red) || !std::isfinite(color.green) || !std::isfinite(color.blue))
        return ostrel::Rgb{1, 1, 1};
    return ostrel::Rgb{static_cast<float>(color.red), static_cast<float>(color.green),
                       static_cast<float>(color.blue)};
}

std::vector<std::string> pathParts(const fs::path& p) {
    std::vector<std::string> out;
    for (const auto& part : p.lexically_normal()) {
        std::string s = part.string();
        if (!s.empty()) out.push_back(std::move(s));
    }
    return out;
}

template <class T>
std::optional<std::vector<T>> unlessEmpty(const std::vector<T>& items) {
    if (items.empty()) return std::nullopt;
    return items;
}

std::optional<std::vector<ostrel::TrackLane>> sortedLanes(const std::set<ostrel::TrackLane>& lanes) {
    if (lanes.empty()) return std::nullopt;
    std::vector<ostrel::TrackLane> out(lanes.begin(), lanes.end());
    std::sort(out.begin(), out.end(), [](ostrel::TrackLane a, ostrel::TrackLane b) {
        return ostrel::rawValue(a) < ostrel::rawValue(b);
    });
    return out;
}

bool fileExists(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

std::string standardized(const fs::path& p) { return p.lexically_normal().string(); }

// The sample movie of this copy of the application: a clip made from the
// sample keeps working after the application moves or is updated.
std::optional<fs::path> sampleFallback(const ostrel::ClipRef& clip) {
    const std::string p = clip.path.string();
    for (std::string_view tail : {".app/Contents/Resources/Sample.mp4", "/share/trevanta/Sample.mp4"})
        if (p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0)
            return Loading::sampleURL();
    return std::nullopt;
}

}  // namespace

std::string Loading::relativePath(const Path& base, const Path& target) {
    const auto from = pathParts(base);
    const auto to = pathParts(target);
    size_t shared = 0;
    while (shared < from.size() && shared < to.size() && from[shared] == to[shared]) ++shared;
    std::string out;
    auto add = [&out](const std::string& part) {
        if (!out.empty()) out += '/';
        out += part;
    };
    for (size_t i = shared; i < from.size(); ++i) add("..");
    for (size_t i = shared; i < to.size(); ++i) add(to[i]);
    return out;
}

void copyLookAndItems(const AppModel& m, ostrel::ProjectFile& p) {
    p.motion = m.motion();
    p.aspect = m.aspect();
    p.backgroundMode = m.backgroundMode();
    p.color1 = engineRgb(m.color1());
    p.color2 = engineRgb(m.color2());
    p.backgroundImage = m.backgroundImage();
    p.backgroundVideo = m.backgroundVideo();
    p.style = m.style();
    p.audio = m.audio();
    p.titles = m.titles();
    p.cards = m.cards();
    p.shots = m.shots();
    p.crop = m.crop();
    p.censors = m.censors();
    p.touches = m.touches();
    p.edits = m.edits();
    p.trimStart = m.query().trimStart();
    p.trimEnd = m.query().trimEnd();
}

// The stored form has rules of its own per field, so the mapping is by hand.
static_assert(kProjectFieldCount == 31, "write the new project field into the project file here");

std::optional<ostrel::ProjectFile> Loading::projectFile(const OptionalPath& savedIn) const {
    const AppModel& m = model_;
    const auto shown = m.footage();
    if (!shown || !shown->first()) return std::nullopt;
    ostrel::ProjectFile p;
    p.video = *shown->first();
    if (savedIn) p.videoRelative = relativePath(*savedIn, p.video);
    std::vector<ostrel::ClipRef> clips;
    for (const auto& c : shown->clips) {
        ostrel::ClipRef ref;
        ref.path = c.url;
        if (savedIn) ref.relative = relativePath(*savedIn, c.url);
        ref.duration = c.duration;
        if (c.sourceIn > 0) ref.sourceIn = c.sourceIn;
        clips.push_back(std::move(ref));
    }
    p.clips = std::move(clips);
    copyLookAndItems(m, p);
    if (m.query().isStill()) p.stillDuration = m.query().stillDuration();
    const auto tracks = m.extraTracks();
    p.extraTracks = unlessEmpty(tracks);
    if (!tracks.empty() && savedIn) {
        std::map<std::string, std::string> relatives;
        // Ids are unique within a project; should two ever collide, the first keeps its entry.
        for (const auto& t : tracks) relatives.emplace(t.id.string(), relativePath(*savedIn, t.url));
        p.extraTrackRelatives = std::move(relatives);
    }
    if (!m.primaryPlacement().isIdentity()) p.primaryPlacement = m.primaryPlacement();
    p.primaryVisibleEnd = m.primaryVisibleEnd();
    p.rotationMarkers = unlessEmpty(m.rotationMarkers());
    p.foldMarkers = unlessEmpty(m.foldMarkers());
    p.outerVideo = m.outerVideo();
    if (m.outerVideo() && std::fabs(m.outerVideoOffset()) > 0.005) p.outerVideoOffset = m.outerVideoOffset();
    if (!m.captions().isEmpty()) p.captions = m.captions();
    p.offLanes = sortedLanes(m.offLanes());
    p.lockedLanes = sortedLanes(m.lockedLanes());
    if (!m.lockedDeviceTracks().empty()) {
        std::vector<ostrel::Uuid> ids(m.lockedDeviceTracks().begin(), m.lockedDeviceTracks().end());
        std::sort(ids.begin(), ids.end(),
                  [](const ostrel::Uuid& a, const ostrel::Uuid& b) { return a.string() < b.string(); });
        p.lockedDeviceTracks = std::move(ids);
    }
    p.environmentImage = m.environmentImage();
    p.callouts = unlessEmpty(m.callouts());
    p.scene = m.scene();
    if (savedNotes_) p.notes = savedNotes_();
    if (auto marks = FileAccess::bookmarks(p.files())) {
        std::map<std::string, std::vector<uint8_t>> stored;
        for (const auto& [key, data] : *marks) stored[key] = std::vector<uint8_t>(data.begin(), data.end());
        p.bookmarks = std::move(stored);
    }
    return p;
}

ostrel::Result<Loading::PackageContents, Loading::SaveFault> Loading::packageContents(
    const OptionalPath& savedIn, bool embedOthers, const OptionalPath& current,
    const std::map<std::string, std::string>& lastPackaged, const TextSet& keepOutside) const {
    auto record = projectFile(savedIn);
    if (!record) return ostrel::fail(SaveFault(ostrel::ProjectError::empty()));
    if (!keepOutside.empty()) record->keepOutside = std::vector<std::string>(keepOutside.begin(), keepOutside.end());

    PackageContents out;
    std::set<std::string> used;
    std::set<std::string> seen;
    // Media the package holds keep their names in it, so that what the
    // window reads there stays what it was.
    std::map<std::string, std::string> held;
    if (current)
        for (const auto& file : record->filesInUse()) {
            if (!ostrel::ProjectPackage::isInMediaOf(file, *current) || !fileExists(file)) continue;
            const std::string name = ostrel::SafeFs::cleanName(file.filename().string(), "Media");
            if (ostrel::ProjectPackage::uniqueName(name, used) == name) held.emplace(standardized(file), name);
        }
    for (const auto& file : record->filesInUse()) {
        const std::string path = standardized(file);
        if (!seen.insert(path).second) continue;
        if (keepOutside.contains(path)) continue;
        if (!embedOthers && (!current || !ostrel::ProjectPackage::isInside(file, *current))) continue;
        std::optional<fs::path> source;
        if (fileExists(file)) {
            source = file;
        } else if (current) {
            auto entry = lastPackaged.find(file.string());
            if (entry == lastPackaged.end()) entry = lastPackaged.find(path);
            if (entry != lastPackaged.end() && fileExists(*current / entry->second)) source = *current / entry->second;
        }
        if (!source || !ostrel::ProjectPackage::isEmbeddable(*source)) continue;
        // The name inside the package is ours: one the package can hold, whatever the file's.
        const auto kept = held.find(path);
        const std::string name =
            kept != held.end() && *source == file
                ? kept->second
                : ostrel::ProjectPackage::uniqueName(ostrel::SafeFs::cleanName(file.filename().string(), "Media"), used);
        out.copies.push_back({*source, name});
        out.packaged[file.string()] = std::string(ostrel::ProjectPackage::mediaFolder) + "/" + name;
    }
    if (!out.packaged.empty()) record->packaged = out.packaged;
    auto json = record->encoded();
    if (!json) return ostrel::fail(SaveFault(json.error()));
    out.json = std::move(*json);
    return out;
}

std::string Loading::describe(const SaveFault& fault) {
    return std::visit(
        [](const auto& e) -> std::string {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, ostrel::ProjectError>) {
                return e.description();
            } else if constexpr (std::is_same_v<T, ostrel::json::EncodeError>) {
                return "The project couldn't be written: " + e.description() + " (" + e.path() + ").";
            } else {
                return e.description;
            }
        },
        fault);
}

ostrel::Status<Loading::SaveFault> Loading::write(const Path& package) {
    auto contents = packageContents(package.parent_path(), true, std::nullopt, {}, {});
    if (!contents) return ostrel::fail(contents.error());
    // The package is built beside the old one and swapped in whole, so the
    // old project (and the media it holds, which may be the copies' sources)
    // stays intact until the new one is complete.
    auto written = ostrel::ProjectPackage::writeReplacing(contents->json, contents->copies, package);
    if (!written) return ostrel::fail(SaveFault(written.error()));
    model_.didSave(package);
    return ostrel::Ok{};
}

ostrel::Result<ostrel::Footage, ostrel::ProjectError> Loading::footage(const ostrel::ProjectFile& project,
                                                                       const OptionalPath& savedIn) const {
    return project.footage(savedIn, sampleFallback);
}

ostrel::Task<bool> Loading::present(ostrel::ProjectFile project, OptionalPath from, OptionalPath savedIn,
                                    std::string named, bool unsaved, Locator locate, ProjectLoader load,
                                    ostrel::CancelToken token) {
    ostrel::ProjectFile working = std::move(project);
    if (working.bookmarks) {
        std::map<std::string, QByteArray> marks;
        for (const auto& [key, bytes] : *working.bookmarks)
            marks[key] = QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        working.follow(FileAccess::regain(marks));
    }
    bool asked = false;
    for (;;) {
        std::optional<ostrel::ProjectError> fault;
        auto shown = footage(working, savedIn);
        if (!shown) {
            fault = shown.error();
        } else if (auto tracks = working.findExtraTracks(savedIn); !tracks) {
            fault = tracks.error();
        }
        if (!fault) {
            if (model_.window().mode() != AppMode::edit) model_.window().setMode(AppMode::edit);
            load(working, *shown, from, unsaved || asked);
            co_return true;
        }
        if (fault->kind != ostrel::ProjectError::Kind::missingVideo || !locate) {
            qCCritical(documentLog, "can't show %s: %s", named.c_str(), fault->description().c_str());
            co_return false;
        }
        const std::string stored = fault->path;
        const auto chosen = co_await locate(stored, token);
        if (!chosen) co_return false;
        asked = true;
        working.follow({{stored, *chosen}});
    }
}

}  // namespace nimbalo
