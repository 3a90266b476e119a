// Compiled pipelines are kept in the user's cache folder between runs: the
// file appears when a device that built pipelines closes, and a file that is
// not a cache of this GPU is ignored rather than handed to the driver.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/gpu/Instance.h"
#include "engine/gpu/detail/PipelineCache.h"
#include "engine/gpu/detail/State.h"
#include "support/GpuDraw.h"

namespace pipeline_cache_gpu_test {

using namespace engine::gpu;
namespace fs = std::filesystem;

namespace {

class PipelineCacheGpu : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_CACHE_HOME");
        if (old) saved_ = old;
        char pattern[] = "/tmp/pipeline-cache-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        setenv("XDG_CACHE_HOME", folder_.c_str(), 1);
        auto instance = Instance::create({});
        ASSERT_TRUE(instance.ok()) << instance.error().message;
        instance_.emplace(std::move(*instance));
    }
    void TearDown() override {
        if (saved_) {
            setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
        } else {
            unsetenv("XDG_CACHE_HOME");
        }
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    Device open() {
        auto adapter = instance_->request_adapter({.preference = AdapterPreference::Software});
        EXPECT_TRUE(adapter.ok());
        auto device = adapter->request_device({.label = "cache test"});
        EXPECT_TRUE(device.ok());
        return std::move(*device);
    }

    fs::path folder_;
    std::optional<std::string> saved_;
    std::optional<Instance> instance_;
};

}  // namespace

TEST_F(PipelineCacheGpu, IsSavedUnderTheCacheFolderAndReadBack) {
    std::optional<fs::path> file;
    {
        Device device = open();
        file = engine::gpu::detail::pipeline_cache_file(device.core()->properties);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->parent_path(), folder_ / "Kestrune");
        (void)gpu_draw::gradient_pipeline(device, TextureFormat::Rgba8UnormSrgb, 1);
    }
    ASSERT_TRUE(fs::exists(*file));
    EXPECT_GE(fs::file_size(*file), 32u);  // at least the header; lavapipe keeps no more
    // Nothing but the file itself is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(file->parent_path()), fs::directory_iterator()), 1);
    Device again = open();
    EXPECT_NE(again.core()->pipeline_cache, VK_NULL_HANDLE);
    (void)gpu_draw::gradient_pipeline(again, TextureFormat::Rgba8UnormSrgb, 1);
}

TEST_F(PipelineCacheGpu, IgnoresAFileItDidNotWrite) {
    std::optional<fs::path> file;
    {
        Device device = open();
        file = engine::gpu::detail::pipeline_cache_file(device.core()->properties);
    }
    ASSERT_TRUE(file);
    fs::create_directories(file->parent_path());
    for (const std::string& junk : {std::string("short"), std::string(4096, '\x7f')}) {
        std::ofstream(*file, std::ios::binary) << junk;
        Device device = open();
        EXPECT_NE(device.core()->pipeline_cache, VK_NULL_HANDLE);
        (void)gpu_draw::gradient_pipeline(device, TextureFormat::Rgba8UnormSrgb, 1);
    }
}

}  // namespace pipeline_cache_gpu_test
