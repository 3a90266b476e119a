#pragma once
// The editable project of one window as one value: what an undo step holds.
// The large parts are shared between snapshots that hold equal values, so a
// long history of small edits keeps one copy of what they did not change.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "NimbaloApp/model/ModelTypes.h"
#include "NimbaloApp/model/ProjectFields.h"
#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/records/OutputChoices.h"
#include "OstrelKit/media/Footage.h"
#include "OstrelKit/project/SceneChoice.h"
#include "OstrelKit/timeline/AudioSettings.h"
#include "OstrelKit/timeline/Callout.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/CaptionTrack.h"
#include "OstrelKit/timeline/CardSettings.h"
#include "OstrelKit/timeline/DeviceMarkers.h"
#include "OstrelKit/timeline/DevicePlacement.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/timeline/Title.h"
#include "OstrelKit/timeline/TouchSet.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

// An immutable value behind a shared pointer. Equal when both point at one
// value or their values are equal.
template <class T>
class Shared {
public:
    Shared() : p_(std::make_shared<const T>()) {}
    Shared(T value) : p_(std::make_shared<const T>(std::move(value))) {}  // NOLINT: implicit on purpose

    const T& get() const { return *p_; }
    const T& operator*() const { return *p_; }
    const T* operator->() const { return p_.get(); }
    bool sharesWith(const Shared& other) const { return p_ == other.p_; }

    bool operator==(const Shared& other) const { return p_ == other.p_ || *p_ == *other.p_; }

private:
    std::shared_ptr<const T> p_;
};

// The trim of the recording in the preview's seconds; no end: to the end.
// Two trims are the same when start and end lie within 0.005 s.
struct Trim {
    double start = 0;
    std::optional<double> end;
    bool operator==(const Trim& other) const;
};

// One member per entry of ProjectFields.h, in its order.
struct Snapshot {
#define NIMBALO_SNAPSHOT_FIELD(Type, name, Name, held, ...) held<Type> name{__VA_ARGS__};
#define NIMBALO_SNAPSHOT_OWN(Type, name, Name, EntryType, entry) EntryType entry;
#define NIMBALO_SNAPSHOT_PREVIEW(Type, name, ...) Type name{__VA_ARGS__};
    NIMBALO_PROJECT_FIELDS(NIMBALO_SNAPSHOT_FIELD, NIMBALO_SNAPSHOT_OWN, NIMBALO_SNAPSHOT_PREVIEW)
#undef NIMBALO_SNAPSHOT_FIELD
#undef NIMBALO_SNAPSHOT_OWN
#undef NIMBALO_SNAPSHOT_PREVIEW

    // Field by field in the order above, stopping at the first difference.
    bool operator==(const Snapshot&) const = default;

    // The coding path of the first number that is not finite
    // ("titles[1].size"), or none. Such a snapshot never enters a history:
    // it would not even equal itself.
    std::optional<std::string> nonFiniteField() const;
};

}  // namespace nimbalo
