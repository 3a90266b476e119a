// libFuzzer target: the crash-recovery file, read and its time told as the
// start-up question tells it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "NimbaloApp/documents/Recovery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto file = ostrel::json::decode<nimbalo::RecoveryFile>(text);
    if (!file) return 0;
    (void)nimbalo::Recovery::formatSaved(file->saved);
    (void)nimbalo::Recovery::formatSaved(nimbalo::Recovery::savedAt(*file, std::filesystem::path("/nonexistent")));
    (void)ostrel::json::dump(nimbalo::toJson(*file));
    return 0;
}
