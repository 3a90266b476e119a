#include "NimbaloApp/inspector/FoundPlaces.h"

namespace nimbalo::FoundPlaces {

std::string symbol(const std::string& label) {
    if (label == "Email") return "envelope";
    if (label == "Phone") return "phone";
    if (label == "Card") return "creditcard";
    if (label == "IBAN") return "building.columns";
    return "key";
}

std::string name(const std::string& label) {
    if (label == "Card") return "Card Numbers";
    if (label == "IBAN") return "Bank Accounts";
    if (label == "Key") return "API Keys";
    return label + "s";
}

std::string countText(int count) { return count == 1 ? "1 place" : std::to_string(count) + " places"; }

std::string removeSpoken(const std::string& label) { return "Stop blurring " + label; }

}  // namespace nimbalo::FoundPlaces
