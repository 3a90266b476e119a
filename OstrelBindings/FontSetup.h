#pragma once
// The process's font lookup, shared by the engine's glyph outlines and the
// framework's text pictures: the alias table share/trevanta/fonts.conf (or
// the file KESTRUNE_FONTCONF names) ahead of the system's fontconfig setup.
#include <string>

namespace ostrel {

struct FontSetup {
    bool ok = true;
    std::string file;     // the alias table asked for, when one was found
    std::string message;  // a whole sentence when not ok
};

// Makes the alias table part of the process's font lookup, once; later calls
// return the first outcome. Call it before the first text is laid out (before
// Qt builds its font list). On failure the system's setup stays in use.
const FontSetup& setUpFonts();

}  // namespace ostrel
