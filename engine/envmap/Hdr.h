#pragma once
// Radiance .hdr light probes (32-bit run-length RGBE, -Y H +X W orientation).
#include <span>
#include <string>

#include "engine/envmap/EnvMap.h"

namespace engine::envmap {

// Reads the file and builds its environment map. Every failure, from the
// file system or from decoding, is the text "<path>: <reason>".
Result<EnvMap, std::string> load_hdr(const std::string& path);

// Decodes a Radiance picture's bytes into a linear level; a failure is the
// bare reason ("truncated pixels", "bad width", ...). Memory grows only with
// scanlines actually read, so a short file cannot claim a huge buffer.
Result<Level, std::string> decode_rgbe(std::span<const uint8_t> bytes);

}  // namespace engine::envmap
