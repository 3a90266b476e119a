#pragma once
// A simulator's displays as the driver lists them, and the pictures taken of
// them: made upright and small, and told apart from a dark screen.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>

class QImage;

namespace ostrel {

// One integrated display of the driver's list, as read, before the rules of
// the readers that keep or drop it.
struct ListedDisplay {
    int64_t id = 0;
    std::optional<std::string> unique;
    std::optional<int64_t> area;  // width x height, when the list gives exactly two sizes
    bool lit = false;
    bool operator==(const ListedDisplay&) const = default;
};

// The integrated displays of the driver's JSON, in its order; none when the
// JSON or its "result" or "displays" can't be read.
std::vector<ListedDisplay> listedDisplays(std::string_view data);

struct SimulatorScreen {
    std::string id;      // the display's number: names it for screenshots
    std::string unique;  // names the screen in the pose tool's lines
    bool lit = false;
    bool inner = false;  // the larger screen of a foldable
    bool operator==(const SimulatorScreen&) const = default;

    // The displays of the driver's JSON; on a foldable (`duo`) the one
    // largest screen is the inner one, and none when two share that size.
    static std::vector<SimulatorScreen> listedIn(std::string_view data, bool duo);

    // The picture as PNG, no side longer than `longest` (never enlarged),
    // turned a quarter clockwise when `turn`; nothing when it can't be made.
    static std::optional<QByteArray> upright(const QImage& picture, bool turn, int longest);

    // Whether the picture shows anything but a dark screen.
    static bool showsSomething(const QByteArray& encoded);
};

}  // namespace ostrel
