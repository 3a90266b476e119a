#pragma once
// The style clipboard on the desktop's clipboard: one typed item per copy,
// readable by every window of this and later runs. Interface thread only.
#include "NimbaloApp/editing/styles/StylePorts.h"

namespace nimbalo {

class SystemStyleClipboard final : public StyleClipboard {
public:
    static SystemStyleClipboard& shared();
    std::optional<std::string> data(const std::string& type) const override;
    void replace(const std::string& type, const std::string& bytes) override;
};

}  // namespace nimbalo
