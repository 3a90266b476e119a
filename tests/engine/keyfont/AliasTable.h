#pragma once
// Test binaries find the alias table by walking up from their own folder;
// a build tree outside the sources finds it through the fixtures path instead.
#include <cstdlib>
#include <filesystem>

#include "engine/keyfont/FontConfig.h"

inline bool locate_alias_table() {
    if (engine::keyfont::font_config_file()) return true;
    const char* fixtures = std::getenv("KESTRUNE_TEST_FIXTURES");
    if (!fixtures) return false;
    const auto table = std::filesystem::path(fixtures).parent_path().parent_path() / "share/trevanta/fonts.conf";
    setenv("KESTRUNE_FONTCONF", table.c_str(), 0);
    return true;
}

// Runs before any test touches the process's fonts.
inline const bool alias_table_located = locate_alias_table();
