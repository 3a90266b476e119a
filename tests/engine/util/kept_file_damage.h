#pragma once
// A kept file's bytes, and copies of them that a reader must refuse: empty,
// cut short, a byte changed at the start, near it, mid-way and at the end, a
// byte more.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kept_file_damage {

inline std::vector<char> bytes_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

struct Damaged {
    std::string name;
    std::vector<char> bytes;
};

inline std::vector<Damaged> damaged_copies(const std::vector<char>& whole, size_t near_start) {
    std::vector<Damaged> out = {{"empty", {}}, {"cut short", {whole.begin(), whole.end() - 1}}};
    for (const size_t at : {size_t(0), near_start, whole.size() / 2, whole.size() - 1}) {
        std::vector<char> flipped = whole;
        flipped[at] = char(flipped[at] ^ 0x10);
        out.push_back({"a byte changed at " + std::to_string(at), flipped});
    }
    std::vector<char> longer = whole;
    longer.push_back(0);
    out.push_back({"a byte more", longer});
    return out;
}

}  // namespace kept_file_damage
