#pragma once
// What the record button shows, from the window's recording state: the stop
// button with its timer while a take runs, "Starting…" while one starts, one
// button for the only source, or the menu of every source.
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/recording/RecordingPorts.h"

namespace nimbalo::RecordFace {

// A window's name, or the device's.
std::string displayName(const RecordingSource& source);
// "Simulator", "iPad" (a device whose name holds "ipad" in any case),
// "iPhone" for any other device, or "Window".
std::string kindWord(const RecordingSource& source);

enum class Kind : uint8_t { stop, starting, single, menu };
// What stands before the title: a red dot (9 pt), a green dot (7 pt), the
// "record.circle" symbol, or nothing.
enum class Mark : uint8_t { none, redDot, greenDot, recordSymbol };

struct Inputs {
    bool recording = false;
    std::string deviceName;  // of the running take
    std::optional<double> started;  // when the running take started
    bool starting = false;
    std::vector<RecordingSource> sources;
    bool windowsAllowed = true;
    bool compact = false;
};

struct Face {
    Kind kind = Kind::single;
    Mark mark = Mark::none;
    std::string title;
    bool enabled = true;
    std::string tooltip;
    bool showsTimer = false;  // a running clock before the title
    std::string shortcut;     // mac notation; only the stop button has one
    std::optional<RecordingSource> source;  // what one click records
    bool operator==(const Face&) const = default;
};

// The first rule that applies.
Face face(const Inputs& in);

// A running timer's text: "m:ss", or "h:mm:ss" from an hour on; negative
// and non-finite times show 0:00.
std::string timerText(double seconds);

}  // namespace nimbalo::RecordFace
