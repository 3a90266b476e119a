#pragma once
// The process's font lookup: the system's fontconfig setup with our alias
// table (share/trevanta/fonts.conf) in front of it, so that the names the
// looks use ("SF Pro", "Helvetica Neue", ...) find the same installed
// families in the editor's text and in the engine's glyph outlines.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

typedef struct _FcConfig FcConfig;

namespace engine::keyfont {

struct FontConfigDeleter {
    void operator()(FcConfig* config) const;
};
// One reference to a fontconfig configuration.
using FontConfigRef = std::unique_ptr<FcConfig, FontConfigDeleter>;

enum class FontConfigError {
    none,
    not_found,   // no alias table beside the program and no KESTRUNE_FONTCONF
    unreadable,  // the alias table does not load
    no_config,   // fontconfig could not make a configuration at all
};

struct FontConfigStatus {
    std::filesystem::path file;  // the alias table that was asked for, when one was found
    FontConfigError error = FontConfigError::none;
    std::string message;         // a whole sentence when error is set
    bool ok() const { return error == FontConfigError::none; }
};

// The alias table, looked for as share/trevanta/fonts.conf in `start` and in
// each folder above it (the build tree and an installed prefix both match).
std::optional<std::filesystem::path> find_font_config_file(const std::filesystem::path& start);

// KESTRUNE_FONTCONF when set and not empty, else find_font_config_file from
// the folder of the running program.
std::optional<std::filesystem::path> font_config_file();

// A new configuration: the alias table (when given) ahead of the system's own
// configuration, fonts scanned. Null with `status` set when it cannot be made.
FontConfigRef make_font_config(const std::optional<std::filesystem::path>& file,
                               FontConfigStatus& status);

// Makes the configuration of font_config_file() the process's current one,
// once; later calls return the first outcome. Call it at start-up before any
// text is laid out. On failure the system configuration stays in use and the
// status's message is written once to stderr.
const FontConfigStatus& load_font_config();

// A reference to the process's current configuration (after load_font_config).
FontConfigRef current_font_config();

}  // namespace engine::keyfont
