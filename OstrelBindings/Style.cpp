#include "OstrelBindings/Style.h"

#include "OstrelBindings/Hashing.h"

size_t std::hash<ostrel::Style>::operator()(const ostrel::Style& s) const noexcept {
    // The same mix as hashFields over every field in record order.
    size_t seed = ostrel::kStyleFieldCount;
#define OSTREL_STYLE_MIX(type, name, ...) ostrel::hashMix(seed, ostrel::hashOne(s.name));
    OSTREL_STYLE_FIELDS(OSTREL_STYLE_MIX, OSTREL_STYLE_MIX)
#undef OSTREL_STYLE_MIX
    return seed;
}
