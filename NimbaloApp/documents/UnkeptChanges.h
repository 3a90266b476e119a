#pragma once
// What a window says when its changes are kept nowhere: its project could not
// be saved in place (or it has no file) and the recovery file could not be
// written either. The changes stay in the window until one of them can be
// written again.
#include <filesystem>
#include <optional>
#include <string>

namespace nimbalo {

struct UnkeptNotice {
    std::string message;      // one line: whose changes are not kept
    std::string informative;  // what could not be written, where, and what lets it save
    bool operator==(const UnkeptNotice&) const = default;
};

// One failed write: the folder it went to, its system error number and its sentence.
struct UnkeptWrite {
    std::filesystem::path where;
    int code = 0;
    std::string description;
};

// The notice for `name`: `saving` is the failed save in place (none for an
// untitled window), `keeping` the failed recovery file.
UnkeptNotice unkeptNotice(const std::string& name, const std::optional<UnkeptWrite>& saving,
                          const UnkeptWrite& keeping);

}  // namespace nimbalo
