#include "NimbaloApp/kit/ChoiceKeys.h"

#include <Qt>

namespace nimbalo::ChoiceKeys {

std::optional<Arrow> arrowOf(int key) {
    switch (key) {
    case Qt::Key_Left: return Arrow::left;
    case Qt::Key_Right: return Arrow::right;
    case Qt::Key_Up: return Arrow::up;
    case Qt::Key_Down: return Arrow::down;
    default: return std::nullopt;
    }
}

std::optional<size_t> step(size_t from, size_t count, int columns, Arrow arrow) {
    if (from >= count) return std::nullopt;
    const size_t across = columns < 1 ? 1 : size_t(columns);
    switch (arrow) {
    case Arrow::left: return from == 0 ? std::nullopt : std::optional(from - 1);
    case Arrow::right: return from + 1 < count ? std::optional(from + 1) : std::nullopt;
    case Arrow::up: return from >= across ? std::optional(from - across) : std::nullopt;
    case Arrow::down: return from + across < count ? std::optional(from + across) : std::nullopt;
    }
    return std::nullopt;
}

size_t tabStop(const std::vector<bool>& marked, std::optional<size_t> lastFocused) {
    for (size_t i = 0; i < marked.size(); ++i)
        if (marked[i]) return i;
    if (lastFocused && *lastFocused < marked.size()) return *lastFocused;
    return 0;
}

}  // namespace nimbalo::ChoiceKeys
