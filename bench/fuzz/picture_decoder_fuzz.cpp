// libFuzzer target: a picture file's bytes, decoded whole and shrunk.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "OstrelKit/media/PictureDecoder.h"

namespace {

std::filesystem::path scratch() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("picture-fuzz-" + std::to_string(::getpid()));
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The decoder reads files: the input goes to one of its own, named by its kind.
    static const char* const kinds[] = {".png", ".jpg", ".heic"};
    const std::filesystem::path file = scratch().string() + kinds[size % 3];
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 std::streamsize(size));
    (void)ostrel::PictureDecoder::decode(file);
    (void)ostrel::PictureDecoder::decode(file, 64);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return 0;
}
