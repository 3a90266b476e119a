#pragma once

#include "NimbaloApp/editing/EditRefusal.h"

namespace nimbalo {

struct Features;

// The Split command: the selected audio clip, else the selected device
// track's cut, else the recording's cut, split at the playhead, each as one
// undo step. The recording's refusal is returned; the audio clip's and the
// track's say why in the timeline notice themselves.
EditStatus splitAtPlayhead(Features& f);

}  // namespace nimbalo
