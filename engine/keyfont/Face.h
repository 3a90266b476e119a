#pragma once
// A font face parsed by FreeType from bytes held in memory.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::keyfont {

struct Outline;
struct Count;

using Bytes = std::vector<std::uint8_t>;

// One parsed face, glyphs read in font units with no hinting. A face is used
// by one thread at a time; parse another from the same bytes for another thread.
class Face {
public:
    // None when the bytes do not parse as a face at `index`. A weight sets the
    // variation axis "wght" (clamped to its range) when the face has one.
    static std::optional<Face> parse(std::shared_ptr<const Bytes> bytes, uint32_t index,
                                     std::optional<float> weight);

    Face(Face&&) noexcept;
    Face& operator=(Face&&) noexcept;
    ~Face();

    uint32_t glyph(char32_t c) const;  // 0 when the face has no glyph for c
    float units_per_em() const;
    // The OS/2 capital height (variations applied) when the table has version
    // 2 or above, is at least 90 bytes long and holds a value of at least 1.
    std::optional<float> os2_cap_height() const;
    // Horizontal advance in font units, variations applied.
    float advance(uint32_t glyph) const;
    // Top of the glyph's outline in font units; none without an outline.
    std::optional<float> top(uint32_t glyph) const;
    // Feed the glyph's outline into a receiver; false when the glyph does not load.
    bool outline(uint32_t glyph, Outline& out) const;
    bool outline(uint32_t glyph, Count& out) const;
    std::string family() const;

private:
    struct Impl;
    explicit Face(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::keyfont
