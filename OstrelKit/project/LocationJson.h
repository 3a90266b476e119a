#pragma once
// Stored form of a file location: an absolute file URL whose path is
// percent-escaped ("file:///Users/ann/My%20Clip.mov"). Reading accepts a file
// URL (host empty or "localhost") or an absolute path; anything else (another
// scheme, a relative reference, a broken escape, a control character) is not
// a file location and fails with "Invalid URL string.".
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

}  // namespace ostrel

namespace ostrel::json {

std::filesystem::path location(const Value& v);
// Required: missing, null or not a file location fails.
std::filesystem::path reqLocation(const Value& obj, std::string_view key);
// Optional: missing or null reads as no location.
std::optional<std::filesystem::path> maybeLocation(const Value& obj, std::string_view key);

void putLocation(Value& obj, std::string_view key, const std::filesystem::path& location);
// Written only when set.
void putLocation(Value& obj, std::string_view key, const std::optional<std::filesystem::path>& location);

}  // namespace ostrel::json
