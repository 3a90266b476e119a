#pragma once
// The video page's own rules: its action row, the recording's sound (a mute
// that is derived from the volume and always unmutes to full volume) and
// the clip's delete button. The sections it places keep their own rules.
#include <cstdint>
#include <optional>
#include <string>

#include "NimbaloApp/model/Binding.h"

namespace nimbalo {

class AppModel;
class Defaults;
struct Features;

class VideoPageRules {
public:
    static constexpr const char* kEdgeKey = "inspector.transition.edge";
    static constexpr const char* kVolumeHelp = "The recording's own sound. 0% mutes it.";

    // `index`: the clip the page is made for; none for the whole recording.
    VideoPageRules(Features& features, std::optional<int64_t> index);

    std::optional<int64_t> index() const { return index_; }
    bool autoBlurEnabled() const;
    bool showsAudio() const;
    bool showsDelete() const;
    // Deletes the page's clip wherever the playhead is.
    void deleteClip();

    // A flag kept in the user's settings under `key` (false until set), heard
    // in every window; without settings, one kept by the binding alone.
    static Binding<bool> storedFlag(Defaults* settings, const std::string& key);

    Binding<bool> mute() const;
    Binding<float> volume() const;

private:
    Features& features_;
    AppModel& model_;
    std::optional<int64_t> index_;
};

}  // namespace nimbalo
