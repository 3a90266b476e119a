// The application's name from its information entries.
#include <gtest/gtest.h>

#include <future>

#include "NimbaloApp/documents/AppInfo.h"

namespace nimbalo {
namespace {

TEST(AppInfo, TakesTheDisplayNameThenTheNameThenTheDefault) {
    using ostrel::json::Value;
    const std::vector<std::pair<Value, std::string>> cases = {
        {Value::parse(R"({"CFBundleDisplayName": "Shown", "CFBundleName": "X"})"), "Shown"},
        {Value::parse(R"({"CFBundleDisplayName": "", "CFBundleName": "X"})"), "X"},
        {Value::parse(R"({"CFBundleDisplayName": 3, "CFBundleName": "X"})"), "X"},
        {Value::parse(R"({"CFBundleName": ""})"), "Trevanta"},
        {Value::object(), "Trevanta"},
        {Value::array(), "Trevanta"},
    };
    for (const auto& [info, name] : cases) EXPECT_EQ(AppInfo::nameFrom(info), name) << info.dump();
}

TEST(AppInfo, TwoThreadsAtFirstUseSeeOneName) {
    auto a = std::async(std::launch::async, [] { return &AppInfo::name(); });
    auto b = std::async(std::launch::async, [] { return &AppInfo::name(); });
    const std::string* first = a.get();
    EXPECT_EQ(first, b.get());
    EXPECT_FALSE(first->empty());
}

}  // namespace
}  // namespace nimbalo
