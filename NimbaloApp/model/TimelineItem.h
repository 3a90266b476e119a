#pragma once
// One timeline item with its whole value: what the clipboard carries and what
// deleting a selection works on. A plain value, never stored.
#include <variant>

#include "OstrelKit/timeline/Censor.h"
#include "OstrelKit/timeline/AudioSettings.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/CaptionTrack.h"
#include "OstrelKit/timeline/Title.h"

namespace nimbalo {

using TimelineItem = std::variant<ostrel::Title, ostrel::CameraShot, ostrel::Censor, ostrel::AudioClip, ostrel::CaptionCue>;

}  // namespace nimbalo
