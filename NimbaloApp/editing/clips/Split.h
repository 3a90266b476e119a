#pragma once

namespace nimbalo {

struct Features;

// The Split command: the selected audio clip, else the selected device
// track's cut, else the recording's cut, split at the playhead, each as one
// undo step; what can't be split says why in the timeline notice.
void splitAtPlayhead(Features& f);

}  // namespace nimbalo
