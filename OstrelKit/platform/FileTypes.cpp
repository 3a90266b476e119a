#include "OstrelKit/platform/FileTypes.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace ostrel::FileTypes {

namespace {

constexpr std::array<std::string_view, 43> kPictures = {
    "png",  "jpg",  "jpeg", "jpe",  "jfif", "heic", "heics", "heif", "hif", "avif", "gif",
    "tif",  "tiff", "bmp",  "dib",  "ico",  "icns", "cur",  "webp", "tga",  "exr",  "hdr",
    "psd",  "svg",  "svgz", "jp2",  "j2k",  "jpf",  "jpx",  "pict", "pct",  "xbm",  "astc",
    "ktx",  "dng",  "cr2",  "cr3",  "nef",  "arw",  "orf",  "raf",  "rw2",  "pef",
};

constexpr std::array<std::string_view, 18> kMovies = {"mov", "mp4", "m4v", "qt",  "avi",  "mkv", "webm", "mpg", "mpeg",
                                                      "m2v", "3gp", "3g2", "mts", "m2ts", "ts",  "wmv",  "flv", "ogv"};

constexpr std::array<std::string_view, 17> kSounds = {"mp3", "m4a",  "m4b",  "aac", "wav",  "wave",
                                                      "aif", "aiff", "aifc", "caf", "flac", "ogg",
                                                      "oga", "opus", "wma",  "amr", "ac3"};

// The extension without its dot, lower-cased (extensions are ASCII).
std::string extensionOf(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    if (ext.size() < 2) return {};
    ext.erase(0, 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return ext;
}

bool listed(const auto& table, const std::string& ext) {
    return !ext.empty() && std::find(table.begin(), table.end(), ext) != table.end();
}

}  // namespace

bool isPicture(const std::filesystem::path& file) { return listed(kPictures, extensionOf(file)); }

bool isMovie(const std::filesystem::path& file) { return listed(kMovies, extensionOf(file)); }

bool isSound(const std::filesystem::path& file) { return listed(kSounds, extensionOf(file)); }

bool isAudiovisual(const std::filesystem::path& file) { return isMovie(file) || isSound(file); }

}  // namespace ostrel::FileTypes
