#include <gtest/gtest.h>

#include <string>

#include "ffi/EnvironmentMaps.h"

namespace environment_maps_test {

TEST(EnvironmentMaps, AMissingFileNamesItsPathOnce) {
    const std::string path = "no-such-folder/probe.hdr";
    auto result = ffi::environment_map(path);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    const auto& text = std::get<std::string>(result);
    EXPECT_EQ(text.rfind(path + ": ", 0), 0u) << text;
    EXPECT_EQ(text.find(path, path.size()), std::string::npos) << text;
}

}  // namespace environment_maps_test
