#pragma once
// What a project's photographic-scene choice shows as its title and hands to
// scene playback.
#include <string>

#include "OstrelKit/project/SceneChoice.h"

namespace ostrel {

// "Loft · Top View" for "loft/v_top_view"; the id itself when it is no shot id.
std::string title(const SceneChoice& choice);

// The pack folder of the choice's shot (where it would be installed when it
// is not), with its brightness and main screen.
SceneOptions options(const SceneChoice& choice);

}  // namespace ostrel
