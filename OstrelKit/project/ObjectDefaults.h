#pragma once
// Initial member values of the framework's long-lived objects that are more
// than "zero, false, empty or absent": sentinels, labels of serial queues and
// the preview's starting scene values. The objects take them from here.
#include <string_view>

#include "OstrelKit/records/InterfaceTypes.h"

namespace ostrel::ObjectDefaults {

// PreviewController: the scene before any project is pushed into it.
inline constexpr MotionPreset previewMotion = MotionPreset::tiltSlide;
inline constexpr double previewStillDuration = 6.0;  // seconds
inline constexpr float previewPlaybackRate = 1.0f;

// LoopingFrameSource: the last looped time starts below every looped time.
inline constexpr double loopingLastTime = -1.0;

// MacWindowRecording writes on its own serial queue (default quality of service).
inline constexpr std::string_view windowRecordingQueue = "com.quillane.kestrune.window-recording";

// AgentLink.Server: no socket is open until it starts; it accepts on its own serial queue.
inline constexpr int agentLinkNoSocket = -1;
inline constexpr std::string_view agentLinkQueue = "kestrune.agent-link";

}  // namespace ostrel::ObjectDefaults
