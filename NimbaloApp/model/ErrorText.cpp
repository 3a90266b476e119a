// One English sentence for every failure that reaches the user of a window.
#include <cerrno>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

const char* const kDiskFull = "Your disk is full. Free some space and try again.";

}  // namespace

std::string AppModel::friendly(const Failure& failure) {
    if (std::holds_alternative<TaskCancelled>(failure.error)) return "Stopped.";
    if (const auto* system = std::get_if<SystemError>(&failure.error)) {
        // Cocoa's out-of-space write, and this system's own: ENOSPC.
        if ((system->domain == "cocoa" && system->code == 640) || (system->domain == "posix" && system->code == ENOSPC))
            return kDiskFull;
    }
    const std::string text = failure.description();
    if (text.find("No space") != std::string::npos) return kDiskFull;
    if (text.find("e5rt") != std::string::npos || text.find("nilError") != std::string::npos ||
        text.find("unknownError") != std::string::npos)
        return "Couldn't read the screen text. Free a few GB of disk space (macOS needs room for its text model) "
               "and try again.";
    if (const auto* problem = std::get_if<ostrel::ClipCheck::Problem>(&failure.error)) return problem->description();
    if (const auto* background = std::get_if<ostrel::BackgroundError>(&failure.error))
        return "Couldn't read the background image \u201C" + background->file.filename().string() + "\u201D.";
    if (const auto* e = std::get_if<ostrel::ExportError>(&failure.error)) {
        using Kind = ostrel::ExportError::Kind;
        switch (e->kind) {
            case Kind::reader:
                return "Couldn't read this file (" + e->message +
                       "). Try a MOV or MP4 screen recording, or a PNG, JPEG or HEIC screenshot.";
            case Kind::writer:
                return "Couldn't write the video (" + e->message + "). Check there's free space where you're saving.";
            case Kind::pixelBuffer: return "Ran out of video memory. Try a smaller resolution.";
            case Kind::deviceTrack: return e->message;
            case Kind::noVideoTrack: return "This file has no video in it.";
            case Kind::cancelled: return "Stopped.";
            case Kind::outputIsInput: return e->message;
            case Kind::render: return "Couldn't draw the video's frames (" + e->message + ").";
        }
    }
    return "Something went wrong: " + text;
}

}  // namespace nimbalo
