#pragma once
// Keeps what a window asked the desktop to open or show, and opens nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "NimbaloApp/model/Desktop.h"

namespace nimbalo::test {

class FakeDesktop final : public Desktop {
public:
    std::vector<std::string> addresses;
    std::vector<std::vector<std::filesystem::path>> revealed;
    bool opens = true;  // what openAddress answers

    bool openAddress(const std::string& address) override {
        addresses.push_back(address);
        return opens;
    }
    void reveal(const std::vector<std::filesystem::path>& files) override { revealed.push_back(files); }
};

}  // namespace nimbalo::test
