#pragma once
// What the catalogue's files share to write their rows: the recording test
// most rows are enabled by and short forms of a row's keys.
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::CommandRows {

inline bool hasRecording(const AppModel& m) {
    const auto& f = m.footage();
    return f && f->first();
}

inline bool recording(const Features& f) { return hasRecording(f.model); }

inline bool inCanvasMode(const AppModel& m) {
    return m.window().drawingZoom() || m.window().drawingCensor() || m.window().addingTaps();
}

inline KeyBinding code(int keyCode, bool yieldsToTray = false) { return {keyCode, std::nullopt, yieldsToTray}; }
inline KeyBinding letter(char c) { return {std::nullopt, c, false}; }

}  // namespace nimbalo::CommandRows
