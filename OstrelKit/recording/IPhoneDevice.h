#pragma once
// A cabled iPhone or iPad that can be recorded.
#include <string>

namespace ostrel {

struct IPhoneDevice {
    std::string id;
    std::string name;
    bool operator==(const IPhoneDevice&) const = default;
    // "iPad" when the name holds "ipad" in any case, else "iPhone".
    std::string kind() const;
};

}  // namespace ostrel
