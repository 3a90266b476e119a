#include "NimbaloApp/editing/items/NewItemSpan.h"

#include <algorithm>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

constexpr double kShortestNewItem = 1.0;
constexpr double kNewItemFrame = 1.0 / 30;

}  // namespace

std::optional<NewItemSpan> newItemSpan(AppModel& model, double most) {
    const auto& preview = model.query();
    const double range = preview.trimEnd() - preview.trimStart();
    if (!(range >= kNewItemFrame)) {
        model.notify("There's no room for it: the exported range is shorter than a frame. Move the In or Out "
                     "point to make room.");
        model.beep();
        return std::nullopt;
    }
    return newItemSpanAt(preview.time() - preview.trimStart(), range, most);
}

NewItemSpan newItemSpanAt(double at, double range, double most) {
    // The playhead past the Out point (End goes to the recording's end)
    // would put the item where no exported frame shows it.
    at = std::clamp(at, 0.0, range);
    const double duration = std::min({most, std::max(kShortestNewItem, range - at), range});
    return NewItemSpan{std::min(at, range - duration), duration};
}

}  // namespace nimbalo
