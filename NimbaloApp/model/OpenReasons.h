#pragma once
// Why a recording didn't open, in the user's words: the reasons the open
// alert and the preview's status line give.
#include <filesystem>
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

}  // namespace nimbalo::OpenReasons
