#pragma once
// The device model picker's menus and writes over the look's three device
// fields: the built-in list the recorded device's kind offers, the model
// files after a divider, the entry shown as chosen (also one the list does
// not offer) and what choosing an entry writes. Model files are given, so
// the rules are tested without a folder.
#include <optional>
#include <string>
#include <vector>

#include "OstrelBindings/Style.h"
#include "OstrelKit/rendering/DeviceModels.h"

namespace nimbalo::DeviceModelChoice {

// One menu entry; a divider has neither name nor tag.
struct Entry {
    std::string name;
    std::string tag;
    bool divider = false;
    bool operator==(const Entry&) const = default;
};

inline constexpr const char* kModelHelp =
    "The built-in devices take the recording's shape. A model file crops the recording to its screen.";

using Families = std::vector<ostrel::DeviceModels::Family>;

// "Computer" and "Tablet" have their own lists; anything else is a phone.
std::vector<Entry> models(const std::optional<std::string>& genericName, const Families& installed);
std::string value(const std::optional<std::string>& genericName, const ostrel::Style& style,
                  const Families& installed);
// The look after choosing `tag`.
ostrel::Style chosen(const std::string& tag, ostrel::Style style, const Families& installed);

// The "Colour" entries (tag: the colour id); empty, and no row, unless a
// model file of several colours is chosen.
std::vector<Entry> colors(const ostrel::Style& style, const Families& installed);
std::string colorValue(const ostrel::Style& style, const Families& installed);
ostrel::Style colorChosen(const std::string& colorId, ostrel::Style style, const Families& installed);

}  // namespace nimbalo::DeviceModelChoice
