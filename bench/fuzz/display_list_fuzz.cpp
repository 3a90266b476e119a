// libFuzzer target: a simulator's display list, as the driver prints it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "OstrelKit/recording/DisplayList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)ostrel::DisplayList::ownScreens(text);
    (void)ostrel::DisplayList::duoScreen(text);
    (void)ostrel::DisplayList::duoScreens(text);
    (void)ostrel::DisplayList::litScreens(text);
    (void)ostrel::DisplayList::onlyLit(text);
    return 0;
}
