#pragma once
// The keys of a row or grid of choices (tiles, segments, swatches): the
// arrows move the keyboard focus from choice to choice, in reading order
// across and a whole row up or down; Space chooses the focused one (the
// button's own key). Only one choice of a row is a tab stop: the marked one,
// else the one last focused, else the first, so Tab enters and leaves the
// row in one step.
#include <cstddef>
#include <optional>
#include <vector>

namespace nimbalo::ChoiceKeys {

enum class Arrow { left, right, up, down };

// The arrow a Qt key code stands for; none for any other key.
std::optional<Arrow> arrowOf(int key);

// Where the focus goes from choice `from` of `count`, laid out `columns`
// wide (a strip is one row of `count`); none at an edge, where it stays.
std::optional<size_t> step(size_t from, size_t count, int columns, Arrow arrow);

// The choice that takes Tab.
size_t tabStop(const std::vector<bool>& marked, std::optional<size_t> lastFocused);

}  // namespace nimbalo::ChoiceKeys
