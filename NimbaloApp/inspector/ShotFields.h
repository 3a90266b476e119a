#pragma once
// What the page of a camera or device move derives from its shot: its start
// as a time of the finished video, the ranges of its timing pair, the move
// menu (a preset never becomes a custom move from it), which ending the page
// shows, and the words that name the shot.
#include <string>
#include <vector>

#include "NimbaloApp/inspector/MarkedValues.h"
#include "NimbaloApp/inspector/SliderFormat.h"
#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo {

// What the move section ends with: the area buttons, nothing, or "Amount".
enum class ShotEnding : uint8_t { area, none, amount };

namespace ShotFields {

// One entry of the "Move" menu, with its symbol.
struct MoveEntry {
    PickerItem<ostrel::CameraMoveKind> item;
    std::string symbol;
};

float shownStart(const ostrel::CameraShot& shot, float lead);
// Stored in double precision, unclamped.
void setShownStart(ostrel::CameraShot& shot, float shown, float lead);
ValueRange startRange(float lead, double length);
// Never empty: 1.0 up to the length, at least to 1.1.
ValueRange lastsRange(double length);

// The move kinds in menu order; "Custom Move" only for a custom move.
std::vector<MoveEntry> moveMenu(ostrel::CameraMoveKind current);
ShotEnding ending(ostrel::CameraMoveKind kind);

std::string sectionTitle(const ostrel::CameraShot& shot);
std::string singular(const ostrel::CameraShot& shot);
std::string plural(const ostrel::CameraShot& shot);

// Where "Edit on Canvas" puts the playhead.
double canvasTime(const ostrel::CameraShot& shot, double trimStart);

}  // namespace ShotFields

}  // namespace nimbalo
