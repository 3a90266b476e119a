#pragma once
// Why a recording didn't open, in the user's words: the reasons the open
// alert and the preview's status line give.
#include <filesystem>
#include <optional>
#include <string>

#include "OstrelKit/preview/PreviewState.h"

namespace nimbalo::OpenReasons {

// A file that is not there: one that was opened before went away, one that
// never was names its folder.
std::string missing(const std::filesystem::path& file, bool openedBefore);
std::string unreadable();
// The reason of a refused recording; the preview's own text for anything else.
std::string of(const ostrel::PreviewFailure& failure);
// "Couldn't open “name”. " and the reason, for a one-line status.
std::string statusLine(const ostrel::PreviewFailure& failure);
// The reason in a status line of `file` (the preview's error once it refused
// the file); none for any other text.
std::optional<std::string> reasonIn(const std::optional<std::string>& status, const std::filesystem::path& file);

}  // namespace nimbalo::OpenReasons
