#pragma once
// The desk stage's kinds, moods and props as the editing views and agents see
// them: identities, titles, one-line descriptions and the prop bits of
// Style.stagePropMask.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "OstrelKit/records/InterfaceTypes.h"

namespace ostrel {

enum class StageProp : uint32_t { peripherals = 1, lamp = 2, plant = 4, wallArt = 8 };

constexpr uint32_t stagePropAllMask = 15;

std::vector<StageProp> allStageProps();
// The prop whose bit is exactly `rawValue`; none for 0, a mask such as 3 or 15, or any other value.
std::optional<StageProp> stageProp(uint32_t rawValue);
inline uint32_t id(StageProp prop) { return uint32_t(prop); }
std::string_view title(StageProp prop);
std::string_view symbol(StageProp prop);

std::vector<Stage> allStages();
// The stored name of the case ("none" should the table miss it).
std::string_view id(Stage stage);
std::string_view title(Stage stage);
std::string_view summary(Stage stage);

std::vector<StageMood> allStageMoods();
// The stored name of the case ("auto" should the table miss it).
std::string_view id(StageMood mood);
std::string_view title(StageMood mood);

}  // namespace ostrel
