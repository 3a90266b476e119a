#include "NimbaloApp/model/OpenReasons.h"

#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo::OpenReasons {

namespace {

std::string quoted(const std::string& name) { return "\u201C" + name + "\u201D"; }

}  // namespace

std::string missing(const std::filesystem::path& file, bool openedBefore) {
    if (openedBefore) return "The file isn't there any more. It may have been moved, renamed or deleted.";
    const std::string folder = file.parent_path().filename().string();
    if (folder.empty()) return "There's no file of that name. Check the name and try again.";
    return "There's no file of that name in " + quoted(folder) + ". Check the name and the folder.";
}

std::string unreadable() {
    return "It isn't a video or picture Trevanta can read, or the file is damaged. Try a MOV or MP4 screen "
           "recording, or a PNG, JPEG or HEIC screenshot.";
}

std::string of(const ostrel::PreviewFailure& failure) {
    using Refusal = ostrel::PreviewFailure::Refusal;
    switch (failure.refusal) {
        case Refusal::missing: return missing(failure.file, false);
        case Refusal::unreadable: return unreadable();
        case Refusal::tooShort:
            return "It's " + ostrel::NumText::general(failure.seconds, 2) +
                   " s long, too short to play: a recording needs at least " +
                   ostrel::NumText::general(ostrel::kShortestRecording) + " s.";
        case Refusal::noPictureSize: return "Its video has no picture size, so there's nothing to show.";
        case Refusal::none: break;
    }
    return failure.description;
}

namespace {

std::string statusOpening(const std::filesystem::path& file) {
    return "Couldn't open " + quoted(file.filename().string()) + ". ";
}

}  // namespace

std::string statusLine(const ostrel::PreviewFailure& failure) {
    if (failure.refusal == ostrel::PreviewFailure::Refusal::none) return of(failure);
    return statusOpening(failure.file) + of(failure);
}

std::optional<std::string> reasonIn(const std::optional<std::string>& status, const std::filesystem::path& file) {
    const std::string opening = statusOpening(file);
    if (!status || status->size() <= opening.size() || !status->starts_with(opening)) return std::nullopt;
    return status->substr(opening.size());
}

}  // namespace nimbalo::OpenReasons
