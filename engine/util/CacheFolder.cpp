#include "engine/util/CacheFolder.h"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine::util {

namespace {

struct Found {
    uintptr_t address = 0;
    std::string id;
};


// The GNU build ID note among an object's notes, if it has one.
std::string build_id_note(const dl_phdr_info& info) {
    for (ElfW(Half) i = 0; i < info.dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info.dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        auto at = reinterpret_cast<const uint8_t*>(info.dlpi_addr + segment.p_vaddr);
        const uint8_t* end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const uint8_t* name = at + sizeof note;
            const uint8_t* desc = name + ((note.n_namesz + 3) & ~3u);
            const uint8_t* next = desc + ((note.n_descsz + 3) & ~3u);
            if (next > end) break;
            if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0)
                return hex(desc, note.n_descsz);
            at = next;
        }
    }
    return {};
}

int find_object(dl_phdr_info* info, size_t, void* data) {
    auto* found = static_cast<Found*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD) continue;
        const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (found->address >= start && found->address < start + segment.p_memsz) {
            found->id = build_id_note(*info);
            return 1;
        }
    }
    return 0;
}

}  // namespace

std::string hex(const uint8_t* bytes, size_t n) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

std::optional<std::filesystem::path> cache_folder() {
    const char* own = std::getenv("KESTRUNE_CACHE_DIR");
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (own && own[0] == '/') return std::filesystem::path(own);
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "Kestrune";
    if (home && home[0] == '/') return std::filesystem::path(home) / ".cache" / "Kestrune";
    return std::nullopt;
}

bool replace_file(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    // A name of this process and this write alone: two writers never share one.
    static std::atomic<uint64_t> writes{0};
    auto temporary = file;
    temporary += "." + std::to_string(::getpid()) + "." + std::to_string(writes++) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

const std::string& build_id() {
    static const std::string id = [] {
        Found found;
        found.address = reinterpret_cast<uintptr_t>(&build_id_note);
        dl_iterate_phdr(find_object, &found);
        return found.id;
    }();
    return id;
}

}  // namespace engine::util
