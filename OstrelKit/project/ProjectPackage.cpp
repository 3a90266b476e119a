#include "OstrelKit/project/ProjectPackage.h"

#include "OstrelKit/platform/SafePlacing.h"
#include "OstrelKit/project/PackageMedia.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>

#include <array>
#include <cerrno>
#include <system_error>

#include <QString>

#include "OstrelKit/platform/FileTypes.h"
#include "OstrelKit/platform/Json.h"

namespace fs = std::filesystem;

namespace ostrel::ProjectPackage {

namespace {

std::string lowered(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toLower().toStdString();
}

// The platform's own rule: the last component's text after its last dot.
std::pair<std::string, std::string> splitExtension(std::string_view name) {
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos) return {std::string(name), ""};
    return {std::string(name.substr(0, dot)), std::string(name.substr(dot + 1))};
}

// Symbolic links resolved as far as the path exists, then "." and ".." folded.
fs::path resolved(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : r.lexically_normal();
}

std::string withSlash(const fs::path& folder) {
    std::string s = folder.string();
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

SafeFs::Error copyError(const SafeFs::CopyError& e, const fs::path& from) {
    const char* verb = e.stage == SafeFs::CopyStage::read ? "read" : "copy";
    return {e.code, std::string("Couldn't ") + verb + " \u201C" + from.filename().string() + "\u201D into the project."};
}

// A project file the reader would refuse is not written at all.
Status<SafeFs::Error> withinReadLimit(std::string_view json, const fs::path& package) {
    if (json.size() <= maxJsonBytes) return Ok{};
    std::string name = package.filename().string();
    if (name.empty()) name = package.parent_path().filename().string();
    return fail(SafeFs::Error{EFBIG, "\u201C" + name + "\u201D couldn't be saved because its project file would be "
                                     "larger than " + std::to_string(maxJsonBytes >> 20) +
                                     " MiB, more than Trevanta can open. Remove some of its taps, captions or other "
                                     "items and try again."});
}

// A plain file that holds a project's JSON object: its version is the one
// key every project file has.
bool holdsProject(const fs::path& file) {
    if (!SafeFs::isPlainFile(file)) return false;
    auto bytes = SafeFs::readAll(file, maxJsonBytes);
    if (!bytes) return false;
    auto parsed = json::parse(*bytes);
    return parsed && parsed->is_object() && parsed->contains("version") && (*parsed)["version"].is_number_integer();
}

bool hasPackageExtension(const fs::path& folder) {
    const std::string name = lowered(folder.filename().string());
    return name.ends_with(".kestrune") || name.ends_with(".nimbalo");
}

bool isEmptyFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_empty(folder, ec) && !ec;
}

Status<SafeFs::Error> makeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail(SafeFs::error(ec.value(), "create the folder", folder));
    return Ok{};
}

}  // namespace

bool isPackage(const fs::path& location) {
    std::error_code ec;
    return fs::is_directory(location, ec);
}

fs::path jsonURL(const fs::path& location) {
    return isPackage(location) ? location / jsonName : location;
}

void sweepStale(const fs::path& location) {
    const fs::path where = location.has_filename() ? location : location.parent_path();
    const fs::path beside = where.parent_path().empty() ? fs::path(".") : where.parent_path();
    SafeFs::sweepStale(beside, staleAge);
    if (!isPackage(where)) return;
    SafeFs::sweepStale(where, staleAge);
    SafeFs::sweepStale(where / mediaFolder, staleAge);
}

std::map<std::string, fs::path> packagedURLs(const std::optional<std::map<std::string, std::string>>& packaged,
                                             const fs::path& package) {
    std::map<std::string, fs::path> out;
    if (!packaged) return out;
    const std::string prefix = withSlash(resolved(package));
    for (const auto& [key, relative] : *packaged) {
        // Appended as text: an absolute "relative" path stays below the package.
        fs::path url = fs::path(withSlash(package) + relative).lexically_normal();
        if (!resolved(url).string().starts_with(prefix)) continue;
        if (!SafeFs::isPlainFile(url)) continue;
        out.emplace(key, url);
    }
    return out;
}

namespace {

// write(), taking media that lie in `replaced` (the package the new one is
// to replace) as links to the same data rather than copies: they are not
// changed, only named again.
Status<SafeFs::Error> writeInto(std::string_view json, const std::vector<Copy>& copies, const fs::path& package,
                                const std::optional<fs::path>& replaced) {
    for (const auto& c : copies)
        if (!SafeFs::validName(c.name))
            return fail(SafeFs::Error{EINVAL, "\u201C" + c.name +
                                                  "\u201D can't be used as the name of a file in the project. "
                                                  "Use a name without \u201C/\u201D or \u201C:\u201D that doesn't "
                                                  "start with a dot."});
    if (auto fits = withinReadLimit(json, package); !fits) return fits;
    if (auto made = makeFolder(package); !made) return made;
    if (auto saved = SafeFs::writeAtomic(package / jsonName, json); !saved) return saved;
    if (copies.empty()) return Ok{};

    const fs::path media = package / mediaFolder;
    if (auto made = makeFolder(media); !made) return made;
    // A "Media" that is a link would let the copies land outside the package.
    struct stat st{};
    if (::lstat(media.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return fail(SafeFs::error(ENOTDIR, "create the folder", media));

    for (const auto& c : copies) {
        if (!isEmbeddable(c.from)) continue;
        const bool kept = replaced && isInside(c.from, *replaced);
        if (auto copied = kept ? SafeFs::linkOrCopy(c.from, media / c.name) : SafeFs::copyFile(c.from, media / c.name);
            !copied)
            return fail(copyError(copied.error(), c.from));
    }
    return Ok{};
}

}  // namespace

Status<SafeFs::Error> write(std::string_view json, const std::vector<Copy>& copies, const fs::path& package) {
    return writeInto(json, copies, package, std::nullopt);
}

Status<SafeFs::Error> replaceable(const fs::path& target) {
    fs::path at = target.has_filename() ? target : target.parent_path();
    struct stat st{};
    if (::lstat(at.c_str(), &st) != 0) return Ok{};  // nothing there yet
    bool ours = false;
    if (S_ISDIR(st.st_mode)) {
        const fs::path json = at / jsonName;
        ours = hasPackageExtension(at) && (isEmptyFolder(at) || SafeFs::isPlainFile(json));
    } else if (S_ISREG(st.st_mode)) {
        ours = holdsProject(at);
    }
    if (ours) return Ok{};
    return fail(SafeFs::Error{EEXIST, "\u201C" + at.filename().string() +
                                          "\u201D isn't a Trevanta project, so the project wasn't saved over it. "
                                          "Choose another name or place."});
}

Status<SafeFs::Error> writeReplacing(std::string_view json, const std::vector<Copy>& copies,
                                     const fs::path& package) {
    if (auto fits = withinReadLimit(json, package); !fits) return fits;
    struct stat st{};
    if (::lstat(package.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))
        return fail(SafeFs::error(EEXIST, "replace", package));
    if (auto ours = replaceable(package); !ours) return ours;
    // What earlier saves left when they were cut short goes first.
    sweepStale(package);
    // The media the old package holds go into the new one as they are.
    std::optional<fs::path> replaced;
    if (isPackage(package)) replaced = package;
    const auto build = [&](const fs::path& folder) { return writeInto(json, copies, folder, replaced); };
    // A plain project file becomes a package in its place.
    return SafeFs::replaceDir(package, build, SafeFs::Replaces::folderOrFile);
}

std::optional<DiskStamp> diskStamp(const fs::path& location) {
    struct stat st{};
    if (::stat(jsonURL(location).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return DiskStamp{uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size),
                     int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::string uniqueName(std::string_view name, std::set<std::string>& used) {
    auto [base, ext] = splitExtension(name);
    std::string candidate(name);
    for (int n = 2; used.contains(lowered(candidate)); ++n)
        candidate = base + " " + std::to_string(n) + (ext.empty() ? "" : "." + ext);
    used.insert(lowered(candidate));
    return candidate;
}

bool isEmbeddable(const fs::path& file) {
    if (!SafeFs::isPlainFile(file)) return false;
    return FileTypes::isAudiovisual(file) || FileTypes::isPicture(file);
}

bool isInside(const fs::path& file, const fs::path& package) {
    return resolved(file).string().starts_with(withSlash(resolved(package)));
}

bool isInMediaOf(const fs::path& file, const fs::path& package) {
    const fs::path folder = resolved(package / mediaFolder);
    return resolved(file).parent_path() == folder;
}

bool isInsidePackage(const fs::path& file) {
    bool afterPackage = false;
    for (const auto& part : file.lexically_normal()) {
        std::string s = part.string();
        if (afterPackage && s == mediaFolder) return true;
        afterPackage = lowered(s).ends_with(".kestrune");
    }
    return false;
}

bool isQuarantined(const fs::path& file) {
    return ::getxattr(file.c_str(), "user.xdg.origin.url", nullptr, 0) > 0;
}

}  // namespace ostrel::ProjectPackage
