#include "engine/keyfont/Font.h"

#include <fontconfig/fontconfig.h>

#include <fstream>
#include <iterator>

#include "engine/keyfont/FontConfig.h"
#include "engine/keyfont/Outline.h"

namespace engine::keyfont {

namespace {

struct Candidate {
    const char* family;
    int weight;
    bool set_weight;
};

// The text font: the medium text face, else the variable interface face at
// its text weight, else the medium grotesque; names resolve through the
// alias table.
constexpr Candidate kTextCandidates[] = {
    {"SF Pro Text", 500, false},
    {"system-ui", 440, true},
    {"Helvetica Neue", 500, false},
};
// Key symbols (command, option, control ...) that text fonts often lack.
constexpr Candidate kSymbolFont = {"Apple Symbols", 400, false};

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

}  // namespace

bool Font::draws() const {
    std::optional<Face> f = face();
    if (!f) return false;
    const uint32_t a = f->glyph(U'A');
    if (a == 0) return false;
    Count count;
    return f->outline(a, count) && count.segments > 0;
}

std::optional<Face> Font::face() const { return Face::parse(bytes, index, weight); }

std::vector<Face> faces(std::span<const Font> fonts) {
    std::vector<Face> out;
    out.reserve(fonts.size());
    for (const Font& font : fonts)
        if (std::optional<Face> f = font.face()) out.push_back(std::move(*f));
    return out;
}

std::optional<Font> read_font(const std::filesystem::path& file, uint32_t index,
                              std::optional<float> weight) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    auto bytes = std::make_shared<Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad() || bytes->empty()) return std::nullopt;
    return Font{std::move(bytes), weight, index, file};
}

std::optional<Font> find_font(FcConfig* config, const std::string& family, int weight, bool set_weight) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    if (!FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) return std::nullopt;
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    if (!match) return std::nullopt;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    FcBool variable = FcFalse;
    FcPatternGetBool(match.get(), FC_VARIABLE, 0, &variable);
    std::optional<float> axis;
    if (set_weight || variable) axis = static_cast<float>(weight);
    return read_font(reinterpret_cast<const char*>(file), static_cast<uint32_t>(index), axis);
}

std::vector<Font> build_fonts(FcConfig* config) {
    std::vector<Font> list;
    for (const Candidate& c : kTextCandidates) {
        std::optional<Font> font = find_font(config, c.family, c.weight, c.set_weight);
        if (font && font->draws()) {
            list.push_back(std::move(*font));
            break;
        }
    }
    // The symbol font is taken as found; it need not draw letters.
    if (std::optional<Font> symbols = find_font(config, kSymbolFont.family, kSymbolFont.weight, false))
        list.push_back(std::move(*symbols));
    return list;
}

const std::vector<Font>& fonts() {
    static const std::vector<Font> list = [] {
        FontConfigRef config = current_font_config();
        return config ? build_fonts(config.get()) : std::vector<Font>{};
    }();
    return list;
}

}  // namespace engine::keyfont
