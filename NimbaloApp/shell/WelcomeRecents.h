#pragma once
// What the welcome window lists of the recent files and how a recent row
// names one: a short name, and a line with the file's age and its folder.
// Plain functions; the clock, the home folder and the file system come in.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nimbalo::WelcomeRecents {

using Path = std::filesystem::path;

inline constexpr size_t kShown = 7;

// The files that exist now, newest first; seven at most.
std::vector<Path> shown(const std::vector<Path>& recentFiles, const std::function<bool(const Path&)>& exists);

// The file's name without its extension and without the date and time of a
// screen recording's default name (" 2024-05-01 at 10.42.13"); the plain
// name when nothing else would be left.
std::string shortName(const Path& file);

// The folder holding the file, a leading home folder written "~".
std::string folderText(const Path& file, const std::string& home);

// "3 hours ago", "yesterday", "in 2 days": the age of a moment `seconds`
// before now (negative: in the future), in words, lower case.
std::string relativeAge(double seconds);

// "2 hours ago · ~/Movies" (first letter upper case); the folder alone when
// the modification time is unknown. Times in seconds since the epoch.
std::string detail(const Path& file, const std::string& home, double now, std::optional<double> modified);

// The detail line fitted to `room` as `width` measures text: whole while it
// fits; else the age stays and the folder loses whole folders after its
// first ("~/…/Spring launch"), so no word is cut; only a last folder too
// long by itself is cut in its middle. Empty when the age alone does not fit.
std::string fittedDetail(const std::string& detail, double room, const std::function<double(const std::string&)>& width);

// The file's modification time; none when it cannot be read.
std::optional<double> modificationTime(const Path& file);

// Projects show the cube symbol, everything else the film symbol.
std::string placeholderSymbol(const Path& file);

}  // namespace nimbalo::WelcomeRecents
