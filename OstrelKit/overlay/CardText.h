#pragma once
// Small helpers shared by the card layouts.
#include <cmath>
#include <string>
#include <vector>

#include "OstrelKit/overlay/TitleRenderer.h"

namespace ostrel::TitleRenderer::cardkit {

// Empty once spaces and tabs are trimmed (newlines count as text).
inline bool blank(const std::string& s) {
    return s.find_first_not_of(" \t") == std::string::npos;
}

// The integer part, held to the int range (0 for a value that is not a number).
inline int whole(double v) {
    if (std::isnan(v)) return 0;
    return int(std::fmax(std::fmin(std::trunc(v), 2147483647.0), -2147483648.0));
}

inline void append(std::vector<OverlayLayer>& out, std::vector<OverlayLayer>&& more) {
    for (auto& l : more) out.push_back(std::move(l));
}

// A layer of a finished picture (logo, tick) at the front, with no pieces.
inline OverlayLayer pictureLayer(Picture p, Size frame, double x, double y, double start, double end, TextAnim in,
                                 double durIn, Leave leave, std::optional<double> size = std::nullopt) {
    OverlayLayer l;
    l.width = p.width;
    l.height = p.height;
    l.rgba = std::move(p.rgba);
    l.x = float(x);
    l.y = float(y);
    l.size = float(size.value_or(double(l.height) / frame.height));
    l.start = start;
    l.end = end;
    l.animIn = in;
    l.durIn = durIn;
    l.animOut = leave.first;
    l.durOut = leave.second;
    return l;
}

}  // namespace ostrel::TitleRenderer::cardkit
