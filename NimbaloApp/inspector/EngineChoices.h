#pragma once
// Every case of two engine enumerations, in the interface's order (case
// index + 1 on the wire): the studio lights and the background patterns.
// Made once and shared; the scripted runs walk the studio list.
#include <span>

#include "OstrelBindings/StyleEnums.h"

namespace nimbalo::EngineChoices {

std::span<const ostrel::Studio> studios();
std::span<const ostrel::BackgroundPattern> backgroundPatterns();

}  // namespace nimbalo::EngineChoices
