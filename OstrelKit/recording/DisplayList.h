#pragma once
// Reading a simulator's display list (the driver's JSON): its own integrated
// screens, which are lit, and the foldable's cover and inner screens. A list
// that is not valid JSON, or lacks a part, has no displays.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::DisplayList {

struct Screen {
    int64_t id = 0;
    int64_t area = 0;  // width x height in pixels
    bool lit = false;
    bool operator==(const Screen&) const = default;
};

struct Lit {
    std::string id;
    bool inner = false;
    bool operator==(const Lit&) const = default;
};

struct Pair {
    std::string cover;
    std::string inner;
    bool operator==(const Pair&) const = default;
};

std::vector<Screen> ownScreens(std::string_view data);
// The first lit screen, and whether it is the largest; needs two screens.
std::optional<Lit> duoScreen(std::string_view data);
// The smallest and the largest screen, when their sizes differ.
std::optional<Pair> duoScreens(std::string_view data);
std::set<int64_t> litScreens(std::string_view data);
// With two screens or more and exactly one lit: whether it is the largest.
std::optional<bool> onlyLit(std::string_view data);

}  // namespace ostrel::DisplayList
