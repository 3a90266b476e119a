#include "OstrelKit/export/ExportInputs.h"

#include <algorithm>
#include <iterator>
#include <system_error>
#include <variant>

namespace ostrel {

namespace fs = std::filesystem;

namespace {

// Links and `..` resolved as far as the path exists; the rest as written.
fs::path resolvedInputPath(const fs::path& path) {
    std::error_code ec;
    fs::path out = fs::weakly_canonical(path, ec);
    if (!ec) return out;
    out = fs::absolute(path, ec);
    return (ec ? path : out).lexically_normal();
}

bool insideInputFolder(const fs::path& file, const fs::path& folder) {
    const fs::path f = resolvedInputPath(file);
    const fs::path d = resolvedInputPath(folder);
    const auto di = std::mismatch(f.begin(), f.end(), d.begin(), d.end()).second;
    // A trailing separator leaves an empty last element in the folder's path.
    return di == d.end() || (std::next(di) == d.end() && di->empty());
}

std::string quotedName(const std::string& text) { return "\u201C" + text + "\u201D"; }

}  // namespace

std::vector<ExportInput> exportInputs(const Footage& footage, const ExportOptions& options) {
    std::vector<ExportInput> out;
    auto add = [&](const fs::path& file, std::string role, bool folder = false) {
        if (!file.empty()) out.push_back({file, std::move(role), folder});
    };
    const bool joined = footage.clips.size() > 1;
    for (const auto& clip : footage.clips)
        add(clip.url, joined ? "one of the clips of this project's recording" : "this project's recording");
    if (options.audio.music) add(*options.audio.music, "this project's music");
    for (const auto& clip : options.audio.clips)
        add(clip.url, "the sound clip " + quotedName(clip.name()) + " of this project");
    for (const auto& track : options.extraTracks) add(track.url, "the recording on device " + quotedName(track.name));
    if (const auto* image = std::get_if<BackgroundChoice::Image>(&options.background.value))
        add(image->file, "this project's background picture");
    if (const auto* video = std::get_if<BackgroundChoice::Video>(&options.background.value))
        add(video->file, "this project's background movie");
    if (options.outerVideo) add(*options.outerVideo, "the outer screen's movie");
    for (const auto& title : options.titles)
        if (title.image) add(*title.image, "a title picture of this project");
    if (options.cards.logo) add(*options.cards.logo, "the logo on this project's cards");
    if (options.environment) add(*options.environment, "the environment picture");
    if (options.scene) add(options.scene->pack, "a file of this project's scene", true);
    return out;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec) && !ec) return true;
    return resolvedInputPath(a) == resolvedInputPath(b);
}

std::optional<ExportInput> inputAt(const std::vector<ExportInput>& inputs, const fs::path& output) {
    for (const auto& input : inputs)
        if (input.folder ? insideInputFolder(output, input.file) : sameFile(output, input.file)) return input;
    return std::nullopt;
}

Result<Ok, ExportError> checkOutputIsNotInput(const Footage& footage, const ExportOptions& options,
                                              const fs::path& output) {
    const auto input = inputAt(exportInputs(footage, options), output);
    if (!input) return Ok{};
    return fail(ExportError::outputIsInput("Can't export to " + quotedName(output.filename().string()) + ": it is " +
                                           input->role + ", and the export would replace it. "
                                           "Choose another name or folder."));
}

}  // namespace ostrel
