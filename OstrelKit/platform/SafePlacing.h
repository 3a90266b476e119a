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

// Moves `from` to `to` only when nothing is at `to`: a place already taken
// is refused (EEXIST, or ENOTEMPTY for a folder), also when another program
// takes it between a check and the move. Where the file system cannot
// refuse in one step, a check just before the move is the best there is.
Status<Error> moveNew(const std::filesystem::path& from, const std::filesystem::path& to);

// A folder of this user's own at `folder`, for files others on the machine
// must not see or plant (a shared temporary folder's): made 0700 with its
// parents when missing, narrowed to 0700 when others may look in, and
// refused when it is a link, not a folder, or another user's. Errors read
// "Couldn't make the folder “Logos” (Not a directory)."
Status<Error> ownFolder(const std::filesystem::path& folder);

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
