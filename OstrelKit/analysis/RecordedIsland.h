#pragma once
// The dark island at the top of a recorded portrait phone screen, found on a
// frame so that a device frame can line up with it.
#include <optional>

class QImage;

namespace ostrel {

struct Island {
    float width = 0;   // fractions of the picture's width
    float height = 0;  // and height
    float y = 0;       // its middle, from the top
    bool operator==(const Island&) const = default;
};

namespace RecordedIsland {

// None for a landscape picture, one without a dark pill around (0.5, 0.037),
// or one whose dark shape is not island-sized.
std::optional<Island> find(const QImage& picture);

}  // namespace RecordedIsland
}  // namespace ostrel
