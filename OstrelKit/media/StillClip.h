#pragma once
// A picture used as a clip of the recording, turned into a short movie that
// everything playing or rendering footage can read like any recording. The
// movies are kept in a cache folder, named for the picture's path, its
// modification time and its turn, so each version is written once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "OstrelKit/media/ExportError.h"
#include "OstrelKit/media/VideoFrame.h"
#include "OstrelKit/platform/Result.h"

namespace ostrel::StillClip {

inline constexpr double defaultHold = 3.0;  // seconds a picture clip is held at first
inline constexpr double maxHold = 60.0;     // the longest a picture clip can be held
inline constexpr double minHold = 0.5;      // the shortest

// The movie: H.264 in a QuickTime file, the picture twice, at 0 s and at
// maxHold, in this time scale, at this average bit rate.
inline constexpr int timeScale = 600;
inline constexpr int64_t averageBitRate = 20'000'000;

// The cache keeps the most recently used movies within both bounds; older
// ones are removed after each new movie. A picture's movie is made again
// when it is needed after that.
inline constexpr size_t maxCachedMovies = 64;
inline constexpr uint64_t maxCachedBytes = uint64_t{1} << 30;

// `Kestrune/Stills` in the user's cache folder; none without a home folder.
std::optional<std::filesystem::path> folder();

// "<path>|<modification time>|<quarter turns>|v1". The time is in seconds
// since 1970, shortest round-trip form with at least one decimal ("0.0" when
// the file's attributes cannot be read).
std::string cacheKey(const std::filesystem::path& picture, uint32_t quarterTurns);

// The first 24 lower-case hexadecimal digits of the key's SHA-256, ".mov".
std::string cacheName(std::string_view key);

// The cached movie of the picture turned counter-clockwise by `quarterTurns`,
// written when the cache does not hold it yet. Blocks while it writes: call
// it off the interface thread. Fails with the picture loader's `reader`
// error, `writer` (folder, encoder or file), `pixelBuffer`, or `cancelled`
// when `stop` is requested before the movie is finished. A failed or
// cancelled call leaves no file behind; the cache name only ever appears
// whole, renamed from a finished temporary file.
Result<std::filesystem::path, ExportError> movie(const std::filesystem::path& picture, uint32_t quarterTurns,
                                                 std::stop_token stop = {});

// The picture turned counter-clockwise by quarter turns (modulo 4); the same
// picture for no turn, or when the turned copy cannot be made.
std::shared_ptr<const VideoFrame> rotated(std::shared_ptr<const VideoFrame> picture, uint32_t counterclockwise);

}  // namespace ostrel::StillClip
