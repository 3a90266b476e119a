#include "NimbaloApp/inspector/ShotFields.h"

#include <algorithm>

namespace nimbalo::ShotFields {

using ostrel::CameraMoveKind;
using ostrel::CameraShot;

float shownStart(const CameraShot& shot, float lead) { return float(shot.start + double(lead)); }

void setShownStart(CameraShot& shot, float shown, float lead) { shot.start = double(shown) - double(lead); }

ValueRange startRange(float lead, double length) { return {lead, lead + float(length)}; }

ValueRange lastsRange(double length) { return {1.0f, std::max(float(length), 1.1f)}; }

std::vector<MoveEntry> moveMenu(CameraMoveKind current) {
    std::vector<MoveEntry> out;
    for (const auto& choice : ostrel::moveKindChoices()) {
        if (choice.kind == CameraMoveKind::keyframes && current != CameraMoveKind::keyframes) continue;
        out.push_back({{choice.kind, std::string(choice.name)}, std::string(choice.symbol)});
    }
    return out;
}

ShotEnding ending(CameraMoveKind kind) {
    switch (kind) {
        case CameraMoveKind::zoomToArea: return ShotEnding::area;
        case CameraMoveKind::keyframes: return ShotEnding::none;
        case CameraMoveKind::orbit:
        case CameraMoveKind::pushIn:
        case CameraMoveKind::pullBack:
        case CameraMoveKind::sweep: return ShotEnding::amount;
    }
    return ShotEnding::none;
}

std::string sectionTitle(const CameraShot& shot) { return singular(shot); }

std::string singular(const CameraShot& shot) { return shot.isDevice() ? "Device Move" : "Camera Move"; }

std::string plural(const CameraShot& shot) { return shot.isDevice() ? "Device Moves" : "Camera Moves"; }

double canvasTime(const CameraShot& shot, double trimStart) { return trimStart + shot.start; }

}  // namespace nimbalo::ShotFields
