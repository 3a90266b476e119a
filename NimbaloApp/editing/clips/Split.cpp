#include "NimbaloApp/editing/clips/Split.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/multidevice/DeviceClipEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/timeline/EditList.h"

namespace nimbalo {

EditStatus splitAtPlayhead(Features& f) {
    if (f.items.selectedAudio() && f.items.splitAudioAtPlayhead()) return ostrel::Ok{};
    // The track's own edit refuses locked lanes and tracks and says why a
    // split can't be made there.
    if (const auto track = editableDeviceTrack(f.model)) {
        f.multiDevice.editDeviceTrack(*track, "Split",
                                      [](ostrel::EditList& list, double at) { return list.split(at); });
        return ostrel::Ok{};
    }
    return f.clips.splitAtPlayhead();
}

}  // namespace nimbalo
