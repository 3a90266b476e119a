#pragma once
// Flat marks put into a mesh: lettering (filled outlines from real fonts, or
// the built-in stroke font for icons and when no font draws the text) and
// flat rings and discs.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry/RoundedShell.h"
#include "engine/keyfont/Outline.h"

namespace engine::laptop {

// Where filled outlines come from; keyfont::filled unless told otherwise.
using FilledSource = std::function<std::optional<keyfont::Filled>(std::string_view)>;

// Sets texts in the x-y plane of a placement. Remembers each text's filled
// outlines, so a keyboard that measures and then draws a legend asks the
// fonts once.
class Lettering {
public:
    Lettering();
    explicit Lettering(FilledSource source);

    // `text` with the left end of its baseline at (x, y) and cap height `size`;
    // every triangle in both windings. A text with nothing drawable adds nothing.
    void text(mesh::Mesh& mesh, std::string_view text, const Affine& place, const Surface& surface, float size,
              float x, float y);
    // The width `text` takes at `size`.
    float text_width(std::string_view text, float size);

private:
    // Null when the text holds an icon or no font draws it.
    const keyfont::Filled* filled(std::string_view text);
    void strokes(mesh::Mesh& mesh, std::string_view text, const Affine& place, const Surface& surface, float size,
                 float x, float y);

    FilledSource source_;
    std::map<std::string, std::optional<keyfont::Filled>, std::less<>> known_;
};

// One-off forms of Lettering's calls.
void text(mesh::Mesh& mesh, std::string_view text, const Affine& place, const Surface& surface, float size, float x,
          float y);
float text_width(std::string_view text, float size);

// Whether the text holds an icon: U+25CB or a private-use character
// (U+E000..U+F8FF). Icons always come from the stroke font.
bool has_icon(std::string_view text);

// A flat annulus of mean radius `radius` and radial width `width` about the
// placement's origin, both windings; width = 2 radius gives a disc.
void ring(mesh::Mesh& mesh, const Affine& place, const Surface& surface, float radius, float width);

}  // namespace engine::laptop
