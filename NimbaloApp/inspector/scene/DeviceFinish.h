#pragma once
// A device's finish as its swatch row offers it: one of the frame colours of
// the device kind, a plain finish (the flat mockup's bezel, or a model
// file's own materials), or clay. The row is built from plain values, so the
// main device and an extra device's inspector build it the same way.
#include <QColor>

#include <cstdint>
#include <string>
#include <vector>

#include "NimbaloApp/inspector/MarkedValues.h"
#include "OstrelBindings/Rgb.h"
#include "OstrelBindings/StyleEnums.h"

namespace nimbalo {

struct DeviceFinish {
    enum class Kind : uint8_t { frame, plain, clay };
    Kind kind = Kind::plain;
    ostrel::DeviceColor color = ostrel::DeviceColor::silver;  // only a frame's

    static DeviceFinish frame(ostrel::DeviceColor c) { return {Kind::frame, c}; }
    static DeviceFinish plain() { return {Kind::plain}; }
    static DeviceFinish clay() { return {Kind::clay}; }

    // The colour counts only for a frame.
    bool operator==(const DeviceFinish& o) const {
        return kind == o.kind && (kind != Kind::frame || color == o.color);
    }
};

namespace DeviceFinishes {

inline constexpr const char* kHelp =
    "A frame colour, or clay: the whole device in one soft matte colour (the well sets it)";

// The colour's display name ("Cobalt Violet") and its chip colour.
std::string name(ostrel::DeviceColor color);
ostrel::Rgb chip(ostrel::DeviceColor color);

// What the row is built from.
struct Row {
    DeviceFinish current;   // the finish now; a frame colour the kind lacks is still offered
    bool flat = false;
    bool hasFrameColours = true;  // a built-in device, no model file
    std::vector<ostrel::DeviceColor> colors;
    ostrel::Rgb clayRgb;
};

// The plain swatch ("As Modelled" or "Plain") or the frame colours, then Clay.
std::vector<SwatchItem<DeviceFinish>> swatches(const Row& row);

}  // namespace DeviceFinishes

}  // namespace nimbalo
