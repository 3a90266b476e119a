#pragma once
// Putting a file at a place without replacing what another writer put there,
// and naming data a second time instead of copying it: the SafeFs ways for a
// file that must never be written over and for media a package already holds.
#include <filesystem>
#include <string_view>

#include "OstrelKit/platform/SafeFs.h"

namespace ostrel::SafeFs {

// Writes `bytes` to `file` only when nothing is there yet, in one step: what
// another writer put there first is left alone (EEXIST). A partial file is
// never seen at `file`.
Status<Error> writeNew(const std::filesystem::path& file, std::string_view bytes);

// Puts the plain file `from` at `to` as a second name of the same data (a
// hard link, through a temporary name so whatever is at `to` stays until it
// is replaced), copying it as copyFile does where no link can be made. For
// files whose data nobody changes in place, such as media a package holds.
Status<CopyError> linkOrCopy(const std::filesystem::path& from, const std::filesystem::path& to);

// The folders replaceDir builds in and sets old entries aside in, and the
// temporary files of writeAtomic and copyFile, are locked while in use; so
// sweepStale takes what a save cut short left (a crash, a kill) at once,
// however young, and never what a running save or write still holds.

}  // namespace ostrel::SafeFs
