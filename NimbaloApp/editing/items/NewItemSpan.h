#pragma once
// Where an item added at the playhead goes in content time, so that it lies
// on frames the export writes.
#include <optional>

namespace nimbalo {

class AppModel;

struct NewItemSpan {
    double start = 0;
    double duration = 0;
};

// An item of `most` seconds or less (1 s or more where the range has them)
// from the playhead, moved back so it ends by the Out point and shortened
// to a shorter range. None, told in the timeline's notice, when the
// exported range holds no frame.
std::optional<NewItemSpan> newItemSpan(AppModel& model, double most);
// The same from `at` seconds of content in a range `range` long.
NewItemSpan newItemSpanAt(double at, double range, double most);

}  // namespace nimbalo
