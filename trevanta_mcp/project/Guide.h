#pragma once
// The guide the server carries for AI agents: how to make a good app demo
// video here and how the tools count, whole or a section at a time.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mcp {

struct GuideSection {
    std::string_view title;
    std::string_view body;
};

// The 20 sections, numbered by their place.
std::span<const GuideSection> guideSections();

// The contents line by line, without a closing line break.
std::string guideContents();

// The answer of `trevanta_guide`: the whole guide without a section; else the
// section numbered or first titled like it, or the contents for "contents";
// a section named by nothing gives a not-found line and the contents.
std::string kestruneGuide(const std::optional<std::string>& section);

}  // namespace mcp
