// libFuzzer target: a property list in any of its three forms, read as the
// simulator's app listing and an app's information list are, and written out.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "OstrelKit/simulator/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto list = ostrel::PropertyList::read(bytes);
    if (!list) {
        // A refusal always says why.
        if (list.error().message.empty()) __builtin_trap();
        return 0;
    }
    if (list->is_object())
        for (const auto& [key, value] : list->items()) (void)ostrel::PropertyList::dateText(value);
    (void)list->dump();
    return 0;
}
