// Finding a project's recordings on disk when it is opened.
#include <system_error>

#include "OstrelKit/project/ProjectFile.h"

namespace fs = std::filesystem;

namespace ostrel {

namespace {

// The platform's file-exists test: links followed, folders count.
bool fileExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

}  // namespace

fs::path resolvedRelative(const std::string& relative, const fs::path& savedIn) {
    if (!relative.empty() && relative.front() == '/') return fs::path(relative).lexically_normal();
    // A location names a folder when its text says so or the disk does.
    std::string text = savedIn.string();
    std::error_code ec;
    bool folder = (!text.empty() && text.back() == '/') || fs::is_directory(savedIn, ec);
    fs::path base = folder ? savedIn : savedIn.parent_path();
    return (base / relative).lexically_normal();
}

Result<Footage, ProjectError> ProjectFile::footage(const std::optional<fs::path>& savedIn,
                                                   const ClipFallback& fallback,
                                                   const DurationProbe& probe) const {
    const bool single = !clips || clips->empty();
    std::vector<ClipRef> list = single ? std::vector<ClipRef>{ClipRef{video, videoRelative, 0, std::nullopt}} : *clips;

    Footage out;
    for (const auto& clip : list) {
        fs::path at = clip.path;
        if (!fileExists(at) && clip.relative && savedIn) at = resolvedRelative(*clip.relative, *savedIn);
        if (!fileExists(at) && fallback)
            if (auto found = fallback(clip)) at = *found;
        if (!fileExists(at)) return fail(ProjectError::missingVideo(clip.path.string()));
        double duration = clip.duration;
        // Without a stored clip list the length is not in the file; a clip of
        // length 0 would make every remap drop what lies after it.
        if (single && probe)
            if (auto seconds = probe(at)) duration = *seconds;
        out.clips.push_back({at, duration, clip.sourceIn.value_or(0)});
    }
    return out;
}

Status<ProjectError> ProjectFile::findExtraTracks(const std::optional<fs::path>& savedIn) {
    if (!extraTracks) return Ok{};
    for (auto& track : *extraTracks) {
        if (fileExists(track.url)) continue;
        const std::string stored = track.url.string();
        if (!extraTrackRelatives || !savedIn) return fail(ProjectError::missingVideo(stored));
        auto entry = extraTrackRelatives->find(track.id.string());
        if (entry == extraTrackRelatives->end()) return fail(ProjectError::missingVideo(stored));
        fs::path found = resolvedRelative(entry->second, *savedIn);
        if (!fileExists(found)) return fail(ProjectError::missingVideo(stored));
        track.url = found;
    }
    return Ok{};
}

}  // namespace ostrel
