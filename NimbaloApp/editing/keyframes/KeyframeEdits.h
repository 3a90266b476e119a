#pragma once
// The edits of a custom camera or device move, key by key: keying one value
// or the whole pose at the playhead, unkeying, deleting, easing and curves,
// the In/Out link, and moving the playhead onto keys. Each edit writes the
// whole shot through the binding it is given; none records an undo step of
// its own (the model's delayed checkpoint makes a run of writes one step).
// Places are fractions of the shot. Interface thread only.
#include <optional>
#include <vector>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo {

class AppModel;

class KeyframeEdits {
public:
    using Shot = Binding<ostrel::CameraShot>;

    explicit KeyframeEdits(AppModel& model);
    KeyframeEdits(const KeyframeEdits&) = delete;
    KeyframeEdits& operator=(const KeyframeEdits&) = delete;

    // The shot with this id among the model's shots, written back in place;
    // a shot that is gone reads as a default shot and takes no writes.
    Shot shot(const ostrel::Uuid& id) const;

    // max(duration, 0.01), so nothing divides by 0.
    static double span(const ostrel::CameraShot& shot);
    // One frame at 30 fps as a fraction of the shot.
    static double snap(const ostrel::CameraShot& shot);
    // The playhead as a fraction of the shot, within 0...1.
    double local(const ostrel::CameraShot& shot) const;
    // The timeline time of a fraction of the shot.
    double timeAt(const ostrel::CameraShot& shot, double x) const;

    // Pauses, seeks to x and selects the key found there (or none).
    void seek(const ostrel::CameraShot& shot, double x);
    // Selects the key at `index` when it exists; pauses and seeks to x when
    // the playhead is more than 1 ms away.
    void landed(const ostrel::CameraShot& shot, std::optional<size_t> index, double x);

    // Keys `channel` at the playhead at `value` (stored units).
    void setValue(const Shot& shot, ostrel::CameraChannel channel, float value);
    // Unkeys a channel keyed at the playhead (beeps when the shot refuses),
    // else keys it at the value the move has there.
    void toggleKey(const Shot& shot, ostrel::CameraChannel channel);
    void keyAll(const Shot& shot);
    // Removes the key at the playhead when the shot keeps at least two.
    void deleteHere(const Shot& shot);
    // The easing of key `index`; a bezier easing also stores its points.
    void setEasing(const Shot& shot, size_t index, ostrel::CameraEasing easing);
    // The bezier points shown for key `index`: its easing's, else its curve.
    static std::vector<float> curve(const ostrel::CameraShot& shot, size_t index);
    // Stores the points as the key's curve and makes its easing custom.
    void setCurve(const Shot& shot, size_t index, const std::vector<float>& points);
    // Linked In and Out share `blend`; unlinking copies it into `blendOut`.
    void setLinked(const Shot& shot, bool linked);
    // The Out value: `blendOut`, or `blend` while linked; writes follow the same rule.
    static double out(const ostrel::CameraShot& shot);
    void setOut(const Shot& shot, double seconds);
    // Flips the timeline's key lanes (kept in the settings as "timeline.keyLanes").
    void flipKeyLanes();

private:
    AppModel& model_;
};

}  // namespace nimbalo
