#pragma once
// How a new title or picture starts out, whoever adds it: the window at its
// playhead, an agent at the time it names.
#include <filesystem>
#include <optional>

#include "NimbaloApp/editing/items/NewItemSpan.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo {

class AppModel;

namespace NewTitles {

// The longest a new title or picture lasts.
inline constexpr double kSeconds = 3.0;

// Where a new title goes from `at` seconds of content, in a range `range` long.
NewItemSpan spanAt(double at, double range);
// Words near the top of the frame, for `span`.
ostrel::Title text(const AppModel& model, NewItemSpan span);
// A picture in the middle that fades in, its size from its aspect (width over height) when known.
ostrel::Title picture(const std::filesystem::path& file, std::optional<double> aspect, NewItemSpan span);

}  // namespace NewTitles
}  // namespace nimbalo
