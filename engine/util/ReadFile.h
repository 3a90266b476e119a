#pragma once
// Reading a whole file that came from outside: only a regular file is read
// (a FIFO would block for ever, /dev/zero never ends), and only up to a size
// the caller names, checked before anything is read and again while reading
// in case the file grows.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/util/Result.h"

namespace engine::util {

enum class ReadFailure : uint8_t {
    system,       // the system refused to open or read it; code holds errno
    not_regular,  // a folder, FIFO, device or socket
    too_large,    // larger than the caller's limit
};

struct ReadError {
    ReadFailure kind = ReadFailure::system;
    int code = 0;
    // The bare reason, without the path: the system's description, "not a
    // regular file", or "the file is larger than N MiB".
    std::string reason;
    friend bool operator==(const ReadError&, const ReadError&) = default;
};

Result<std::vector<uint8_t>, ReadError> read_regular_file(const std::filesystem::path& path, uint64_t max_bytes);

}  // namespace engine::util
