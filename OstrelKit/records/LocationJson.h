#pragma once
// Stored form of a file location: an absolute file URL whose path is
// percent-escaped ("file:///Users/ann/My%20Clip.mov"). Reading takes a file
// URL (host empty or "localhost") as its file. Any other text (another
// scheme, a bare path, a broken escape) names no file: one such location must
// not make a whole project unreadable, so its text is kept as it was written
// (and written back unchanged) and its media read as missing.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "OstrelKit/platform/Json.h"

namespace ostrel {

// The URL text of a location; a relative path is taken from the working folder.
std::string fileUrlText(const std::filesystem::path& location);

// The decoded path of a stored location text; none when it is not one.
std::optional<std::filesystem::path> fileUrlPath(std::string_view text);

// A location text that names no file, held as a path below "/dev/null/":
// /dev/null is no folder, so nothing below it ever exists and every reader
// finds the media missing, while the text survives a save unchanged.
std::filesystem::path keptLocation(std::string_view text);
// The text a keptLocation holds; none for a real file path.
std::optional<std::string> keptText(const std::filesystem::path& location);

// The stored text of a bare path: the path as it is when it is UTF-8, else
// its file URL, which carries every byte of the name escaped.
std::string pathText(const std::filesystem::path& path);
// A bare path's stored text read back: a file URL holding a name that is not
// UTF-8 as that name, byte for byte; any other text as the path it is.
std::filesystem::path pathOfText(std::string_view text);

// The location a stored text reads as: its file for a file URL, else a keptLocation.
std::filesystem::path locationOf(std::string_view text);
// The stored text of a location: a file URL, or a kept text as it was read.
std::string locationText(const std::filesystem::path& location);

}  // namespace ostrel

namespace ostrel::json {

std::filesystem::path location(const Value& v);
// Required: missing, null or not a text fails.
std::filesystem::path reqLocation(const Value& obj, std::string_view key);
// Optional: missing or null reads as no location.
std::optional<std::filesystem::path> maybeLocation(const Value& obj, std::string_view key);

void putLocation(Value& obj, std::string_view key, const std::filesystem::path& location);
// Written only when set.
void putLocation(Value& obj, std::string_view key, const std::optional<std::filesystem::path>& location);

}  // namespace ostrel::json
