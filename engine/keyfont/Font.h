#pragma once
// The fallback font files of the filled lettering: a text font and a symbol
// font, found through fontconfig and read once per process.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/keyfont/Face.h"

typedef struct _FcConfig FcConfig;

namespace engine::keyfont {

struct Font {
    std::shared_ptr<const Bytes> bytes;  // the whole file
    std::optional<float> weight;         // "wght" to set before any glyph is read
    uint32_t index = 0;                  // face (and named instance) inside the file
    std::filesystem::path file;          // where the bytes came from

    // The face parses and, weight applied, outlines "A" with at least one step.
    bool draws() const;
    // The parsed face with the weight applied; none when the bytes do not parse.
    std::optional<Face> face() const;
};

// The faces of the fonts that parse, in list order.
std::vector<Face> faces(std::span<const Font> fonts);

// Reads a font file whole; none when it cannot be read or is empty.
std::optional<Font> read_font(const std::filesystem::path& file, uint32_t index,
                              std::optional<float> weight);

// The installed face fontconfig picks for `family` at an OpenType weight
// (400 regular, 500 medium, 700 bold). With `set_weight` the weight is also
// set on the face's "wght" axis; without it only on a variable face that
// fontconfig matched as a whole. None when the configuration has no fonts.
std::optional<Font> find_font(FcConfig* config, const std::string& family, int weight,
                              bool set_weight);

// The list as built from a configuration: [text font, symbol font], leaving
// out whichever is missing. The text font is the first candidate that draws.
std::vector<Font> build_fonts(FcConfig* config);

// The process's list, built once on first use from the current configuration.
const std::vector<Font>& fonts();

}  // namespace engine::keyfont
