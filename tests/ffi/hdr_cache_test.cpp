#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ffi/HdrCache.h"

namespace hdr_cache_test {

namespace {

struct FakeMap {
    std::string path;
};

}  // namespace

TEST(HdrCache, EachPathIsReadOnceAndFailuresAreNotKept) {
    std::map<std::string, int> reads;
    bool broken = true;
    ffi::HdrCache<FakeMap> cache([&](const std::string& path) -> ffi::HdrCache<FakeMap>::Outcome {
        ++reads[path];
        if (path == "b.hdr" && broken) return path + ": not a Radiance HDR file";
        return std::make_shared<const FakeMap>(FakeMap{path});
    });
    using MapPtr = ffi::HdrCache<FakeMap>::MapPtr;

    auto first = std::get<MapPtr>(cache.get("a.hdr"));
    auto again = std::get<MapPtr>(cache.get("a.hdr"));
    EXPECT_EQ(first, again);
    EXPECT_EQ(reads["a.hdr"], 1);
    EXPECT_NE(std::get<MapPtr>(cache.get("./a.hdr")), first);  // paths compare as given

    EXPECT_EQ(std::get<std::string>(cache.get("b.hdr")), "b.hdr: not a Radiance HDR file");
    broken = false;
    EXPECT_EQ(std::get<MapPtr>(cache.get("b.hdr"))->path, "b.hdr");
    EXPECT_EQ(reads["b.hdr"], 2);
}

}  // namespace hdr_cache_test
