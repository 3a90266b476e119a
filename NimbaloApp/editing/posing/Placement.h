#pragma once
// The ten named poses of the main device in the frame: four plain ones that
// place and turn it but keep the size the user chose, and six framings that
// set the size too. A placement writes itself into a look and is recognised
// from one; scripted runs apply them the same way.
#include <array>
#include <optional>
#include <string_view>

#include "NimbaloApp/model/Template.h"
#include "OstrelBindings/Style.h"
#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

class AppModel;

// The enum is the templates' own (`wide`), so a template's placement is one of these.

namespace Placements {

inline constexpr std::array<Placement, 10> all{Placement::center,    Placement::left,      Placement::right,
                                               Placement::low,       Placement::peekUp,    Placement::peekDown,
                                               Placement::corner,    Placement::towerLeft, Placement::towerRight,
                                               Placement::split};
inline constexpr std::array<Placement, 4> plain{Placement::center, Placement::left, Placement::right, Placement::low};
inline constexpr std::array<Placement, 6> framings{Placement::peekUp,    Placement::peekDown,   Placement::corner,
                                                   Placement::towerLeft, Placement::towerRight, Placement::split};

// "center", "peekUp" ...: the case's name, also its id.
std::string_view rawValue(Placement p);
// Exactly the ten raw values, letter case included.
std::optional<Placement> fromRaw(std::string_view raw);
bool isFraming(Placement p);

// Writes the placement's offsets, angles and, for a framing, its size; a
// plain placement sets the roll to 0 and brings a size above 0.95 back to `resting`.
void apply(Placement p, ostrel::Style& style, float resting);
// The project's device put in the placement, back to its shape's resting
// size, as one write of the style.
void place(AppModel& model, Placement p);
// The first placement the look shows, within half a degree and 0.005 of the frame.
std::optional<Placement> matching(const ostrel::Style& style);
// The size a plain placement returns to: 0.9 in landscape, else the default look's.
float restingSize(ostrel::OutputAspect aspect);

struct Face {
    std::string_view label;  // "Centre"
    std::string_view icon;   // a symbol name
    std::string_view help;
};
Face face(Placement p);

}  // namespace Placements

}  // namespace nimbalo
