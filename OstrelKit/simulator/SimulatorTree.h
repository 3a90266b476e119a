#pragma once
// The simulator screen's accessibility tree, and the controls that taps hit.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/Geometry.h"

namespace ostrel {

struct SimulatorTree {
    struct Element {
        std::optional<std::string> label;
        std::optional<std::string> value;
        std::optional<std::string> id;
        int64_t traits = 0;  // traits and frame: given by the maker
        Rect frame;
        bool operator==(const Element&) const = default;
    };

    std::string app;  // app, size and elements: given by the maker
    Size size;
    std::vector<Element> elements;
    int64_t below = 0;  // elements wholly below the visible screen

    bool operator==(const SimulatorTree&) const = default;
};

// What a recorded tap hit.
struct TapTarget {
    double sourceTime = 0;  // sourceTime, point and rect: given by the maker
    Point point;
    Rect rect;
    std::optional<std::string> text;
    bool operator==(const TapTarget&) const = default;
};

// A control known by its label from the app's accessibility tree.
struct KnownControl {
    Point point;  // point and rect: given by the maker
    Rect rect;
    std::optional<std::string> label;
    bool operator==(const KnownControl&) const = default;
};

}  // namespace ostrel
