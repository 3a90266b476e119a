#include "support/GpuTest.h"

using namespace engine::gpu;

void GpuTest::SetUp() {
    auto instance = Instance::create({.validation = true});
    ASSERT_TRUE(instance.ok()) << instance.error().message;
    instance_.emplace(std::move(*instance));
    log_ = instance_->validation_log();
    auto adapter = instance_->request_adapter({.preference = AdapterPreference::Software});
    ASSERT_TRUE(adapter.ok()) << adapter.error().message;
    auto device = adapter->request_device({.label = "test"});
    ASSERT_TRUE(device.ok()) << device.error().message;
    device_.emplace(std::move(*device));
}

void GpuTest::TearDown() {
    device_.reset();
    instance_.reset();
    if (!log_) return;
    std::string all;
    for (const auto& m : log_->messages()) all += "\n  " + m;
    EXPECT_EQ(log_->count(), 0u) << "validation messages:" << all;
}
