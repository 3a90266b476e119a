#pragma once
// A one-line title broken onto two lines. It belongs to the review's title
// fixes, and lives here so the card end line below the review can use it.
#include <optional>

#include "OstrelKit/timeline/Title.h"

namespace ostrel::Review {

// The title with the space nearest the middle of its text (in user-perceived
// characters, the middle by whole-number division; the first of two equally
// near) turned into a line feed. None for a picture title, a text already on
// two lines or a text without a space.
std::optional<Title> wrapped(const Title& title);

}  // namespace ostrel::Review
