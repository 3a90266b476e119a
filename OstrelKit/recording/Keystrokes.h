#pragma once
// Keyboard shortcuts of a window recording: which key presses count as one,
// how each is written (modifier glyphs, then the key's name), and the keycap
// titles a recording's shortcuts become, one per burst of presses.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/recording/ScreenRecording.h"
#include "OstrelKit/timeline/Title.h"

namespace ostrel {

// One key-down as the recorder saw it, before it is judged a shortcut.
// `keyCode` is the key's virtual code in the table of `Keystrokes::names()`
// (the recorder maps its platform's key symbols onto it); `characters` is
// what the key types without modifiers, none when it types nothing.
struct RecordedKey {
    double t = 0;  // seconds after the recording's first frame
    uint16_t keyCode = 0;
    std::optional<std::string> characters;
    bool command = false;
    bool control = false;
    bool option = false;
    bool shift = false;
    bool operator==(const RecordedKey&) const = default;
};

namespace Keystrokes {

// Virtual key codes of the keys named by a glyph or a word: Return, keypad
// Enter, Tab, Escape, the delete keys, Space, the arrows, Home, End, the
// page keys and F1 to F12.
const std::map<uint16_t, std::string>& names();

// The shortcut's text, or none when the press is no shortcut: it must be
// Return, keypad Enter, Escape or Tab, or hold command or control.
std::optional<std::string> shortcut(const std::optional<std::string>& characters, uint16_t keyCode, bool command,
                                    bool control, bool option, bool shift);
std::optional<std::string> shortcut(const RecordedKey& press);
// The press as a recorded shortcut at its time, or none.
std::optional<Keystroke> keystroke(const RecordedKey& press);

// One title near the bottom of the video per burst of presses (each under
// 0.7 s after the one before), in time order.
std::vector<Title> titles(std::vector<Keystroke> keys);

}  // namespace Keystrokes

}  // namespace ostrel
