#pragma once
// The playhead's clip edits (split, delete clip, speed, freeze frame) on an
// extra device's own cut instead of the main recording's: which track they
// go to, the track an edit would give or the sentence refusing it, and the
// edit applied with the locks, the undo step and the notice.
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/timeline/EditList.h"

namespace nimbalo {

class AppModel;

struct DeviceEditRefusal {
    std::string message;
    bool operator==(const DeviceEditRefusal&) const = default;
};

// Changes the list at a clip time; true when it changed something.
using DeviceClipChange = std::function<bool(ostrel::EditList& list, double clipTime)>;
// The length of a track's own media, once known.
using DeviceMediaLength = std::function<std::optional<double>(const ostrel::Uuid& track)>;

// The selected track when it plays a recording (not a picture).
std::optional<ostrel::Uuid> editableDeviceTrack(const AppModel& m);
// The track `change` at timeline time `at` would give; the model is not touched.
std::variant<ostrel::DeviceTrack, DeviceEditRefusal> editedDeviceTrack(const AppModel& m, const ostrel::Uuid& id,
                                                                       double at, const std::string& verb,
                                                                       const DeviceClipChange& change,
                                                                       const DeviceMediaLength& mediaLength);
// The edit at the playhead; a refusal is shown as the timeline notice.
void editDeviceTrack(AppModel& m, const ostrel::Uuid& id, const std::string& verb, const DeviceClipChange& change,
                     const DeviceMediaLength& mediaLength);

}  // namespace nimbalo
