#include "NimbaloApp/timeline/KeyLane.h"

#include "NimbaloApp/views/keyframes/ChannelSpec.h"

namespace nimbalo {

// The keyframe editor's channel rows: one lane a row, keyed when any of its
// channels is, in the colour of its first channel.
std::vector<KeyLane> KeyLane::lanes(bool device) {
    std::vector<KeyLane> out;
    for (const auto& row : ChannelSpec::rows(device)) {
        uint16_t mask = 0;
        for (const auto& s : row.specs) mask |= ostrel::CameraChannels::bit(s.channel);
        const ChannelColor c = row.specs.front().color();
        out.push_back({row.title, mask, RowColor{c.red, c.green, c.blue}});
    }
    return out;
}

}  // namespace nimbalo
