#pragma once
// The system clipboard as the style clipboard sees it: typed items the test
// can fill and read, replaced whole by each copy.
#include <map>
#include <optional>
#include <string>

#include "NimbaloApp/editing/styles/StylePorts.h"

namespace fakes {

class FakeStyleClipboard final : public nimbalo::StyleClipboard {
public:
    std::map<std::string, std::string> items;
    int copies = 0;
    std::optional<std::string> data(const std::string& type) const override {
        const auto it = items.find(type);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    void replace(const std::string& type, const std::string& bytes) override {
        ++copies;
        items.clear();
        items[type] = bytes;
    }
};

}  // namespace fakes
