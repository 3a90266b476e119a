#pragma once
// Why a file could not be saved where the user chose, when the folder is the
// reason: it is not there, or it can't be written to. A failed export says
// that instead of the writer's own text.
#include <filesystem>
#include <optional>
#include <string>

namespace nimbalo::SaveFolders {

enum class Problem : uint8_t { none, missing, readOnly };

// The folder `file` goes into, as it is now.
Problem problemOf(const std::filesystem::path& file);
// The sentence for a problem of the folder of `file`; none for none.
std::optional<std::string> sentence(Problem problem, const std::filesystem::path& file);

}  // namespace nimbalo::SaveFolders
