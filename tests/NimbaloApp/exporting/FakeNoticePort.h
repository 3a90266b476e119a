#pragma once
// The desktop notification service, recording each notice shown.
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/exporting/DesktopNotices.h"

namespace fakes {

class FakeNoticePort final : public nimbalo::NoticePort {
public:
    std::vector<std::pair<std::string, std::string>> shown;
    void show(const std::string& title, const std::string& body) override { shown.emplace_back(title, body); }
};

}  // namespace fakes
