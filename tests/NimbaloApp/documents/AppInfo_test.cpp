// The application's name from its information entries.
#include <gtest/gtest.h>

#include <cctype>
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

TEST(AppInfo, TheInstalledEntriesGiveTheVersionTheWelcomeWindowShows) {
    using ostrel::json::Value;
    EXPECT_EQ(AppInfo::shortVersionFrom(Value::parse(R"({"CFBundleShortVersionString": "2.3"})")), "2.3");
    EXPECT_EQ(AppInfo::shortVersionFrom(Value::parse(R"({"CFBundleShortVersionString": 2})")), "");
    EXPECT_EQ(AppInfo::shortVersionFrom(Value::array()), "");
    // The build's own resources carry it, so the window never says "Version –".
    const std::string version = AppInfo::shortVersionFrom(AppInfo::infoEntries());
    ASSERT_FALSE(version.empty());
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version.front()))) << version;
    EXPECT_EQ(AppInfo::name(), "Trevanta");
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
