#pragma once
// The simulator screen's accessibility tree, and the controls that taps hit.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/platform/Geometry.h"

namespace ostrel {

struct SimulatorTree {
    struct Element {
        std::optional<std::string> label;
        std::optional<std::string> value;
        std::optional<std::string> id;
        uint64_t traits = 0;  // traits and frame: given by the maker
        Rect frame;
        bool operator==(const Element&) const = default;

        Point center() const { return {frame.x + frame.width / 2, frame.y + frame.height / 2}; }
        // One word for what the element is: "field", "key", "button", "text", ...
        std::string role() const;
        // Whether a tap on it is expected to do something.
        bool isTappable() const;

        bool isButton() const { return has(0); }
        bool isLink() const { return has(1); }
        bool isImage() const { return has(2); }
        bool isSelected() const { return has(3); }
        bool isKeyboardKey() const { return has(5); }
        bool isText() const { return has(6); }
        bool isDisabled() const { return has(8); }
        bool isSearchField() const { return has(10); }
        bool isAdjustable() const { return has(12); }
        bool isHeader() const { return has(16); }
        bool isTextEntry() const { return has(18); }

    private:
        bool has(int bit) const { return (traits >> bit) & 1u; }
    };

    // The tree the pose tool prints after "tree "; nothing when the bytes are
    // not such a tree. Faulty elements are dropped alone.
    static std::optional<SimulatorTree> read(std::string_view json);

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
