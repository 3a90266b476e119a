#include "engine/keyfont/FontConfig.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine::keyfont {

namespace fs = std::filesystem;

void FontConfigDeleter::operator()(FcConfig* config) const {
    if (config) FcConfigDestroy(config);
}

std::optional<fs::path> find_font_config_file(const fs::path& start) {
    std::error_code ec;
    fs::path dir = fs::absolute(start, ec);
    if (ec) return std::nullopt;
    for (;;) {
        fs::path candidate = dir / "share" / "trevanta" / "fonts.conf";
        if (fs::is_regular_file(candidate, ec)) return candidate;
        if (!dir.has_parent_path() || dir.parent_path() == dir) return std::nullopt;
        dir = dir.parent_path();
    }
}

std::optional<fs::path> font_config_file() {
    if (const char* env = std::getenv("KESTRUNE_FONTCONF"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return find_font_config_file(exe.parent_path());
}

static void fail(FontConfigStatus& status, FontConfigError error, std::string message) {
    status.error = error;
    status.message = std::move(message);
}

FontConfigRef make_font_config(const std::optional<fs::path>& file, FontConfigStatus& status) {
    FontConfigRef config(FcConfigCreate());
    FcConfig* raw = config.get();
    if (!raw) {
        fail(status, FontConfigError::no_config, "Fontconfig could not set up a font configuration.");
        return nullptr;
    }
    if (file) {
        status.file = *file;
        // Our rules go first so that they see the family names as asked.
        if (!FcConfigParseAndLoad(raw, reinterpret_cast<const FcChar8*>(file->c_str()), FcTrue)) {
            fail(status, FontConfigError::unreadable,
                 "The font alias table " + file->string() + " could not be loaded.");
            return nullptr;
        }
    }
    // Then the system's own configuration (FONTCONFIG_FILE or the default file).
    if (!FcConfigParseAndLoad(raw, nullptr, FcTrue)) {
        fail(status, FontConfigError::no_config, "The system's font configuration could not be loaded.");
        return nullptr;
    }
    if (!FcConfigBuildFonts(raw)) {
        fail(status, FontConfigError::no_config, "Fontconfig could not set up a font configuration.");
        return nullptr;
    }
    return config;
}

const FontConfigStatus& load_font_config() {
    static const FontConfigStatus status = [] {
        FontConfigStatus s;
        std::optional<fs::path> file = font_config_file();
        if (!file) {
            fail(s, FontConfigError::not_found,
                 "The font alias table share/trevanta/fonts.conf was not found beside the "
                 "program; set KESTRUNE_FONTCONF to its path.");
            return s;
        }
        if (FontConfigRef config = make_font_config(file, s)) FcConfigSetCurrent(config.get());
        return s;
    }();
    // Said once: without the table the looks' font names quietly fall back.
    static const bool reported = [] {
        if (!status.ok()) std::fprintf(stderr, "%s\n", status.message.c_str());
        return true;
    }();
    (void)reported;
    return status;
}

FontConfigRef current_font_config() {
    load_font_config();
    return FontConfigRef(FcConfigReference(nullptr));
}

}  // namespace engine::keyfont
