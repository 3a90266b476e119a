#include "OstrelKit/project/ProjectFile.h"

#include "OstrelKit/project/ProjectPackage.h"

namespace fs = std::filesystem;

namespace ostrel {

namespace {

// The version alone, read leniently: anything else about the file may be
// wrong without making it "newer".
std::optional<int64_t> stamp(const json::Value& v) {
    if (!v.is_object()) return std::nullopt;
    try {
        return json::maybe<int64_t>(v, "version");
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

void repoint(fs::path& file, const std::map<std::string, fs::path>& moved) {
    if (auto it = moved.find(file.string()); it != moved.end()) file = it->second;
}

void repoint(std::optional<fs::path>& file, const std::map<std::string, fs::path>& moved) {
    if (file) repoint(*file, moved);
}

}  // namespace

Result<std::string, json::EncodeError> ProjectFile::encoded() const {
    return json::dump(toJson(*this));
}

Result<ProjectFile, ProjectFile::DecodeFault> ProjectFile::decode(std::string_view bytes) {
    auto parsed = json::parse(bytes);
    if (!parsed) return fail(DecodeFault(parsed.error()));
    if (auto version = stamp(*parsed); version && *version > currentVersion)
        return fail(DecodeFault(ProjectError::newer()));
    try {
        return json::as<ProjectFile>(*parsed);
    } catch (const json::DecodeError& e) {
        return fail(DecodeFault(e));
    }
}

Result<ProjectFile, ProjectFile::ReadFault> ProjectFile::read(const fs::path& location) {
    // A save cut short between its two renames left the project aside.
    SafeFs::recoverAside(location);
    ProjectPackage::sweepStale(location);
    const bool package = ProjectPackage::isPackage(location);
    auto bytes = SafeFs::readAll(ProjectPackage::jsonURL(location), ProjectPackage::maxJsonBytes);
    if (!bytes) return fail(ReadFault(bytes.error()));
    auto decoded = decode(*bytes);
    if (!decoded) {
        if (auto* e = std::get_if<ProjectError>(&decoded.error())) return fail(ReadFault(*e));
        return fail(ReadFault(ProjectError::unreadable()));
    }
    ProjectFile project = std::move(*decoded);
    if (package) project.follow(ProjectPackage::packagedURLs(project.packaged, location));
    return project;
}

std::vector<fs::path> ProjectFile::files() const {
    std::vector<fs::path> out{video};
    if (clips)
        for (const auto& c : *clips) out.push_back(c.path);
    if (extraTracks)
        for (const auto& t : *extraTracks) out.push_back(t.url);
    for (const auto* single : {&backgroundImage, &backgroundVideo, &cards.logo, &environmentImage, &audio.music,
                               &outerVideo})
        if (*single) out.push_back(**single);
    for (const auto& c : audio.clips) out.push_back(c.url);
    for (const auto& t : titles)
        if (t.image) out.push_back(*t.image);
    return out;
}

std::vector<fs::path> ProjectFile::filesInUse() const {
    std::vector<fs::path> out{video};
    if (clips)
        for (const auto& c : *clips) out.push_back(c.path);
    if (extraTracks)
        for (const auto& t : *extraTracks) out.push_back(t.url);
    if (environmentImage) out.push_back(*environmentImage);
    if (audio.music) out.push_back(*audio.music);
    if (outerVideo && style.deviceSize == DeviceSize::duo) out.push_back(*outerVideo);
    if (backgroundMode == BackgroundMode::video && backgroundVideo) out.push_back(*backgroundVideo);
    if (backgroundMode == BackgroundMode::image && backgroundImage) out.push_back(*backgroundImage);
    if (cards.logo && (cards.intro || cards.outro)) out.push_back(*cards.logo);
    for (const auto& c : audio.clips) out.push_back(c.url);
    for (const auto& t : titles)
        if (t.image) out.push_back(*t.image);
    return out;
}

void ProjectFile::follow(const std::map<std::string, fs::path>& moved) {
    if (moved.empty()) return;
    repoint(video, moved);
    if (clips)
        for (auto& c : *clips) repoint(c.path, moved);
    if (extraTracks)
        for (auto& t : *extraTracks) repoint(t.url, moved);
    for (auto* single : {&backgroundImage, &backgroundVideo, &cards.logo, &environmentImage, &audio.music, &outerVideo})
        repoint(*single, moved);
    for (auto& c : audio.clips) repoint(c.url, moved);
    for (auto& t : titles) repoint(t.image, moved);
}

std::string describe(const ProjectFile::ReadFault& fault) {
    if (const auto* e = std::get_if<SafeFs::Error>(&fault)) return e->description;
    return std::get<ProjectError>(fault).description();
}

}  // namespace ostrel
