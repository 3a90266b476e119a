#include "NimbaloApp/editing/exports/SaveFolders.h"

#include <unistd.h>

namespace nimbalo::SaveFolders {

Problem problemOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return Problem::missing;
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? Problem::none : Problem::readOnly;
}

std::optional<std::string> sentence(Problem problem, const std::filesystem::path& file) {
    const std::string folder = "\u201C" + file.parent_path().filename().string() + "\u201D";
    switch (problem) {
        case Problem::none: break;
        case Problem::missing:
            return "Couldn't save " + file.filename().string() + ": the folder " + folder +
                   " isn't there. Choose another folder.";
        case Problem::readOnly:
            return "Couldn't save " + file.filename().string() + ": the folder " + folder +
                   " can't be written to. Choose another folder, or allow writing to this one.";
    }
    return std::nullopt;
}

}  // namespace nimbalo::SaveFolders
