#pragma once
// The screen records as they enter the engine.
#include <span>
#include <vector>

#include "OstrelBindings/ScreenRecords.h"
#include "engine/ScreenRecords.h"
#include "engine/touch/TouchTrack.h"
#include "engine/transition/DeviceTransition.h"

namespace ffi {

// Drops a highlight whose rectangle is not finite or whose start is not
// strictly before its end; a non-finite width, pad, radius or dim becomes 0.
std::vector<engine::ScreenHighlight> to_engine_highlights(
    std::span<const ostrel::ScreenHighlight> highlights);

// Unchanged, none dropped.
std::vector<engine::CensorRegion> to_engine_censors(std::span<const ostrel::CensorRegion> regions);

// Refuses, before anything is drawn, a scene screen whose corners are not 8
// numbers or whose crop is not 4 numbers with a width and height above 0
// (RenderError InvalidInput).
void check_scene_screens(std::span<const ostrel::SceneScreen> screens);

// The shortest duration the engine gives a clip transition, in seconds.
inline constexpr double kShortestTransition = 0.1;

// A transition's duration raised to at least 0.1 s (NaN becomes 0.1).
double transition_duration(double duration);

// The same cut time and kind, the duration raised to at least 0.1 s.
// Throws Fault for a kind that is not a case.
std::vector<engine::transition::DeviceTransition> to_engine_transitions(
    std::span<const ostrel::Transition> transitions);

engine::transition::TransitionKind to_engine_kind(ostrel::TransitionKind kind,
                                                  const char* argument);

// The same points; tracks without points are dropped, the rest keep their order.
std::vector<engine::touch::TouchTrack> to_engine_tracks(std::span<const ostrel::TouchTrack> tracks);

}  // namespace ffi
