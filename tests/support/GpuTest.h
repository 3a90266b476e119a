#pragma once
// Base fixture of GPU tests: a device on the software renderer (KESTRUNE_GPU
// may pick another) with the Vulkan validation layer on. A test fails when
// the layer reported anything while it ran, its objects' destruction included.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gpu/Device.h"
#include "engine/gpu/Instance.h"

class GpuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::gpu::Device& device() { return *device_; }
    engine::gpu::Queue queue() { return device_->queue(); }
    // Messages a test provoked on purpose; they no longer fail it.
    std::vector<std::string> take_validation_messages() { return log_->take(); }

private:
    std::optional<engine::gpu::Instance> instance_;
    std::optional<engine::gpu::Device> device_;
    std::shared_ptr<engine::gpu::ValidationLog> log_;
};
