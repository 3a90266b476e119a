#include "NimbaloApp/inspector/EngineChoices.h"

#include <array>
#include <utility>

namespace nimbalo::EngineChoices {

namespace {

template <class E>
constexpr auto everyCase() {
    return []<size_t... I>(std::index_sequence<I...>) {
        return std::array<E, sizeof...(I)>{E(I)...};
    }(std::make_index_sequence<ostrel::caseCount<E>()>{});
}

}  // namespace

std::span<const ostrel::Studio> studios() {
    static constexpr auto all = everyCase<ostrel::Studio>();
    return all;
}

std::span<const ostrel::BackgroundPattern> backgroundPatterns() {
    static constexpr auto all = everyCase<ostrel::BackgroundPattern>();
    return all;
}

}  // namespace nimbalo::EngineChoices
