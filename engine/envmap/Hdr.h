#pragma once
// Radiance .hdr light probes (32-bit run-length RGBE, -Y H +X W orientation).
#include <cstdint>
#include <span>
#include <string>

#include "engine/envmap/EnvMap.h"

namespace engine::envmap {

// Pictures above this many pixels (16384 x 8192) are refused before any
// scanline is read: no sane environment map is larger.
inline constexpr uint64_t MAX_HDR_PIXELS = uint64_t{16384} * 8192;
// A file larger than the plain scanlines of the largest picture, with room
// for its header, is refused unread.
inline constexpr uint64_t MAX_HDR_FILE_BYTES = MAX_HDR_PIXELS * 4 + (uint64_t{1} << 20);

// Reads the file (a regular file within MAX_HDR_FILE_BYTES) and builds its environment map. Every failure, from the
// file system or from decoding, is the text "<path>: <reason>".
Result<EnvMap, std::string> load_hdr(const std::string& path);

// Decodes a Radiance picture's bytes into a linear level; a failure is the
// bare reason ("truncated pixels", "bad width", ...). Memory grows only with
// scanlines actually read, so a short file cannot claim a huge buffer.
Result<Level, std::string> decode_rgbe(std::span<const uint8_t> bytes);

}  // namespace engine::envmap
