#pragma once
// The pieces of a bundled symbol drawing, shared by the tables in Icons.cpp
// and IconDrawings.cpp. Internal to the kit's symbol code.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace nimbalo::Icons::detail {

enum class Ink : uint8_t { stroke, fill, cut, dashed };

struct Part {
    const char* path;
    Ink ink = Ink::stroke;
};

struct Symbol {
    std::vector<Part> parts;
    const char* theme = "";
};

using SymbolTable = std::map<std::string, Symbol, std::less<>>;

// The drawings kept apart from the first table, so each stays readable.
const SymbolTable& moreSymbols();

}  // namespace nimbalo::Icons::detail
