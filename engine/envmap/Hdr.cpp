#include "engine/envmap/Hdr.h"

#include <cmath>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/envmap/HdrText.h"
#include "engine/util/ReadFile.h"

namespace engine::envmap {

namespace {

constexpr std::string_view kTruncated = "truncated pixels";
constexpr std::string_view kNoMemory = "not enough memory to read the picture";

// Lines cut at each line feed; a last line without one still counts.
class Lines {
public:
    explicit Lines(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    std::optional<std::string_view> next() {
        if (pos_ >= bytes_.size()) return std::nullopt;
        const char* base = reinterpret_cast<const char*>(bytes_.data());
        const std::string_view rest(base + pos_, bytes_.size() - pos_);
        const size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        pos_ += nl == std::string_view::npos ? rest.size() : nl + 1;
        return line;
    }
    size_t pos() const { return pos_; }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

class Cursor {
public:
    Cursor(std::span<const uint8_t> bytes, size_t pos) : bytes_(bytes), pos_(pos) {}
    size_t left() const { return bytes_.size() - pos_; }
    const uint8_t* at() const { return bytes_.data() + pos_; }
    uint8_t take() { return bytes_[pos_++]; }
    void skip(size_t n) { pos_ += n; }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_;
};

bool run_length_coded(const Cursor& in, uint32_t width) {
    if (width < 8 || width > 32767 || in.left() < 4) return false;
    const uint8_t* p = in.at();
    return p[0] == 2 && p[1] == 2 && p[2] < 128;
}

// One channel of a run-length scanline, into every fourth byte of `row`.
bool read_channel(Cursor& in, uint32_t width, uint8_t* row, int channel) {
    uint32_t produced = 0;
    while (produced < width) {
        if (in.left() < 1) return false;
        const uint8_t n = in.take();
        if (n > 128) {
            if (in.left() < 1) return false;
            const uint8_t v = in.take();
            // A run past the width fills what remains; the rest is dropped.
            for (uint32_t k = 0; k < n - 128u && produced < width; ++k, ++produced)
                row[size_t(produced) * 4 + channel] = v;
        } else if (n > 0) {
            if (in.left() < n) return false;
            for (uint32_t k = 0; k < n; ++k, ++produced) {
                const uint8_t v = in.take();
                if (produced < width) row[size_t(produced) * 4 + channel] = v;
            }
        }
    }
    return true;
}

bool read_scanline(Cursor& in, uint32_t width, std::vector<uint8_t>& row) {
    if (run_length_coded(in, width)) {
        in.skip(4);  // the width in the head is not compared with the header's
        for (int c = 0; c < 4; ++c) {
            if (!read_channel(in, width, row.data(), c)) return false;
        }
        return true;
    }
    const uint64_t need = uint64_t(width) * 4;
    if (in.left() < need) return false;
    std::copy(in.at(), in.at() + need, row.begin());
    in.skip(need);
    return true;
}

void append_linear(const std::vector<uint8_t>& row, uint32_t width, std::vector<Color>& out) {
    for (uint32_t x = 0; x < width; ++x) {
        const uint8_t* p = row.data() + size_t(x) * 4;
        if (p[3] == 0) {
            out.push_back({0.0f, 0.0f, 0.0f});
            continue;
        }
        const float s = std::ldexp(1.0f, int(p[3]) - 136);
        out.push_back({float(p[0]) * s, float(p[1]) * s, float(p[2]) * s});
    }
}

struct Size {
    uint32_t width = 0;
    uint32_t height = 0;
};

// Header lines up to the first blank one, then the resolution line.
Result<Size, std::string> read_header(Lines& lines) {
    const auto first = lines.next();
    if (!first) return fail(std::string("empty file"));
    if (first->size() < 2 || first->substr(0, 2) != "#?") return fail(std::string("not a Radiance HDR file"));
    for (;;) {
        const auto line = lines.next();
        if (!line) return fail(std::string("truncated header"));
        if (hdr_text::trim(*line).empty()) break;
        if (line->starts_with("FORMAT=") && line->find("32-bit_rle_rgbe") == std::string_view::npos) {
            return fail(std::string("only RGBE HDR files are supported"));
        }
    }
    const auto res = lines.next();
    if (!res) return fail(std::string("missing resolution"));
    const std::vector<std::string_view> words = hdr_text::words(*res);
    if (words.size() != 4 || words[0] != "-Y" || words[2] != "+X") {
        return fail("unsupported orientation " + hdr_text::quoted(*res));
    }
    const auto height = hdr_text::parse_u32(words[1]);
    if (!height) return fail(std::string("bad height"));
    const auto width = hdr_text::parse_u32(words[3]);
    if (!width) return fail(std::string("bad width"));
    // A picture without texels cannot be sampled; one past the budget is not a light probe, and
    // run-length rows would let a small file ask for gigabytes.
    if (*width == 0 || *height == 0) return fail(std::string("zero width or height"));
    if (uint64_t(*width) * *height > MAX_HDR_PIXELS) {
        return fail("picture too large: " + std::to_string(*width) + " x " + std::to_string(*height) +
                    " is more than the " + std::to_string(MAX_HDR_PIXELS) +
                    " pixels (16384 x 8192) an environment map may have");
    }
    return Size{*width, *height};
}

}  // namespace

Result<Level, std::string> decode_rgbe(std::span<const uint8_t> bytes) try {
    Lines lines(bytes);
    auto size = read_header(lines);
    if (!size) return fail(size.error());
    const uint32_t width = size->width;
    const uint32_t height = size->height;

    Cursor in(bytes, lines.pos());
    // A plain scanline is known to be there before its row is allocated, and
    // a run-length row is at most 32767 texels.
    if (width > 32767 && in.left() < uint64_t(width) * 4) return fail(std::string(kTruncated));
    std::vector<uint8_t> row(size_t(width) * 4);
    Level level;
    level.width = width;
    level.height = height;
    for (uint32_t y = 0; y < height; ++y) {
        if (!read_scanline(in, width, row)) return fail(std::string(kTruncated));
        append_linear(row, width, level.pixels);
    }
    return level;
} catch (const std::bad_alloc&) {
    return fail(std::string(kNoMemory));
}

Result<EnvMap, std::string> load_hdr(const std::string& path) try {
    auto bytes = util::read_regular_file(path, MAX_HDR_FILE_BYTES);
    if (!bytes) return fail(path + ": " + bytes.error().reason);
    auto level = decode_rgbe(*bytes);
    if (!level) return fail(path + ": " + level.error());
    bytes = std::vector<uint8_t>{};
    return from_level(std::move(level).value());
} catch (const std::bad_alloc&) {
    return fail(path + ": " + std::string(kNoMemory));
}

}  // namespace engine::envmap
