#pragma once
// Files dropped on the canvas: a project among them opens (alone, on a later
// turn, so the drop answers before the window's document changes); into a
// window without a recording the first movie or picture opens; into one with
// a recording everything goes to the importer, which takes what it can.
#include <filesystem>
#include <vector>

namespace nimbalo {

struct Features;

namespace CanvasDrop {

struct Plan {
    enum class Kind : uint8_t { openProject, openMedia, import, refuse };
    Kind kind = Kind::refuse;
    std::vector<std::filesystem::path> files;
    bool operator==(const Plan&) const = default;
};

Plan plan(const std::vector<std::filesystem::path>& dropped, bool hasRecording);
// Carries a plan out; whether the drop succeeded.
bool carryOut(Features& features, const Plan& plan);

}  // namespace CanvasDrop

}  // namespace nimbalo
