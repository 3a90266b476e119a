#include "engine/keyfont/Face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_ADVANCES_H

#include <algorithm>
#include <mutex>

#include "engine/keyfont/Outline.h"

namespace engine::keyfont {

namespace {

// FreeType allows one library for all threads as long as creating and
// releasing faces is serialised; everything else works per face.
struct Library {
    FT_Library ft = nullptr;
    std::mutex lock;
    ~Library() {
        if (ft) FT_Done_FreeType(ft);
    }
};

std::shared_ptr<Library> library() {
    static const std::shared_ptr<Library> shared = [] {
        auto lib = std::make_shared<Library>();
        if (FT_Init_FreeType(&lib->ft) != 0) lib->ft = nullptr;
        return lib;
    }();
    return shared;
}

constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP |
                                FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_LINEAR_DESIGN;

constexpr FT_ULong kWeightTag = FT_MAKE_TAG('w', 'g', 'h', 't');

template <class Receiver>
struct Walk {
    static Receiver& of(void* user) { return *static_cast<Receiver*>(user); }
    static int move(const FT_Vector* p, void* u) {
        of(u).move_to(p->x, p->y);
        return 0;
    }
    static int line(const FT_Vector* p, void* u) {
        of(u).line_to(p->x, p->y);
        return 0;
    }
    static int conic(const FT_Vector* c, const FT_Vector* p, void* u) {
        of(u).quad_to(c->x, c->y, p->x, p->y);
        return 0;
    }
    static int cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* p, void* u) {
        of(u).curve_to(c1->x, c1->y, c2->x, c2->y, p->x, p->y);
        return 0;
    }
    static constexpr FT_Outline_Funcs funcs{move, line, conic, cubic, 0, 0};
};

// Sets "wght" on a variable face, keeping the other axes where they are.
void apply_weight(FT_Library lib, FT_Face face, float weight) {
    FT_MM_Var* mm = nullptr;
    if (!FT_HAS_MULTIPLE_MASTERS(face) || FT_Get_MM_Var(face, &mm) != 0) return;
    std::vector<FT_Fixed> coords(mm->num_axis);
    if (FT_Get_Var_Design_Coordinates(face, mm->num_axis, coords.data()) != 0)
        for (FT_UInt i = 0; i < mm->num_axis; ++i) coords[i] = mm->axis[i].def;
    bool found = false;
    for (FT_UInt i = 0; i < mm->num_axis; ++i) {
        if (mm->axis[i].tag != kWeightTag) continue;
        const FT_Fixed want = static_cast<FT_Fixed>(weight * 65536.0f);
        coords[i] = std::clamp(want, mm->axis[i].minimum, mm->axis[i].maximum);
        found = true;
    }
    if (found) FT_Set_Var_Design_Coordinates(face, mm->num_axis, coords.data());
    FT_Done_MM_Var(lib, mm);
}

}  // namespace

struct Face::Impl {
    std::shared_ptr<Library> lib;
    std::shared_ptr<const Bytes> bytes;  // FreeType reads from these in place
    FT_Face face = nullptr;

    ~Impl() {
        if (!face) return;
        std::lock_guard guard(lib->lock);
        FT_Done_Face(face);
    }

    template <class Receiver>
    bool walk(uint32_t glyph, Receiver& out) const {
        if (FT_Load_Glyph(face, glyph, kLoadFlags) != 0) return false;
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return false;
        return FT_Outline_Decompose(&face->glyph->outline, &Walk<Receiver>::funcs, &out) == 0;
    }
};

Face::Face(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Face::Face(Face&&) noexcept = default;
Face& Face::operator=(Face&&) noexcept = default;
Face::~Face() = default;

std::optional<Face> Face::parse(std::shared_ptr<const Bytes> bytes, uint32_t index,
                                std::optional<float> weight) {
    auto lib = library();
    if (!lib->ft || !bytes || bytes->empty()) return std::nullopt;
    auto impl = std::make_unique<Impl>();
    impl->lib = lib;
    impl->bytes = std::move(bytes);
    {
        std::lock_guard guard(lib->lock);
        if (FT_New_Memory_Face(lib->ft, impl->bytes->data(), static_cast<FT_Long>(impl->bytes->size()),
                               static_cast<FT_Long>(index), &impl->face) != 0) {
            impl->face = nullptr;
            return std::nullopt;
        }
    }
    if (!FT_IS_SCALABLE(impl->face)) return std::nullopt;  // bitmap-only faces have no outlines
    FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
    if (weight) apply_weight(lib->ft, impl->face, *weight);
    return Face(std::move(impl));
}

uint32_t Face::glyph(char32_t c) const { return FT_Get_Char_Index(impl_->face, c); }

float Face::units_per_em() const { return static_cast<float>(impl_->face->units_per_EM); }

std::optional<float> Face::os2_cap_height() const {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(impl_->face, FT_SFNT_OS2));
    if (!os2 || os2->version == 0xFFFF || os2->version < 2) return std::nullopt;
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(impl_->face, TTAG_OS2, 0, nullptr, &length) != 0 || length < 90) return std::nullopt;
    if (os2->sCapHeight < 1) return std::nullopt;
    return static_cast<float>(os2->sCapHeight);
}

float Face::advance(uint32_t glyph) const {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(impl_->face, glyph, kLoadFlags, &advance) != 0) return 0.0f;
    return static_cast<float>(advance);
}

std::optional<float> Face::top(uint32_t glyph) const {
    if (FT_Load_Glyph(impl_->face, glyph, kLoadFlags) != 0) return std::nullopt;
    if (impl_->face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return std::nullopt;
    if (impl_->face->glyph->outline.n_points == 0) return std::nullopt;
    FT_BBox box;
    FT_Outline_Get_CBox(&impl_->face->glyph->outline, &box);
    return static_cast<float>(box.yMax);
}

bool Face::outline(uint32_t glyph, Outline& out) const { return impl_->walk(glyph, out); }
bool Face::outline(uint32_t glyph, Count& out) const { return impl_->walk(glyph, out); }

std::string Face::family() const {
    return impl_->face->family_name ? impl_->face->family_name : std::string();
}

}  // namespace engine::keyfont
