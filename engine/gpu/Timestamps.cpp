#include "engine/gpu/Timestamps.h"

#include <algorithm>

#include "engine/gpu/CommandEncoder.h"
#include "engine/gpu/Device.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {
namespace detail {

struct TimestampState {
    std::shared_ptr<DeviceCore> core;
    VkQueryPool pool = VK_NULL_HANDLE;
    uint32_t capacity = 0;
    std::vector<std::string> labels;
    ~TimestampState() {
        if (pool) detail::gated(vkDestroyQueryPool, core->device, pool, nullptr);
    }
};

}  // namespace detail

namespace {

void write(detail::TimestampState& s, VkCommandBuffer cmd, std::string label) {
    if (s.labels.size() >= s.capacity) return;
    detail::gated(vkCmdWriteTimestamp, cmd, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, s.pool,
                  static_cast<uint32_t>(s.labels.size()));
    s.labels.push_back(std::move(label));
}

}  // namespace

Timestamps::Timestamps(const Device& device, uint32_t capacity) {
    auto s = std::make_shared<detail::TimestampState>();
    s->core = device.core();
    s->capacity = std::max(capacity, 1u);
    auto info = detail::make<VkQueryPoolCreateInfo>(VK_STRUCTURE_TYPE_QUERY_POOL_CREATE_INFO);
    info.queryType = VK_QUERY_TYPE_TIMESTAMP;
    info.queryCount = s->capacity;
    detail::check(detail::gated(vkCreateQueryPool, s->core->device, &info, nullptr, &s->pool), "timestamp query pool");
    state_ = std::move(s);
}

void Timestamps::restart(CommandEncoder& encoder) {
    if (!state_) return;
    detail::gated(vkCmdResetQueryPool, encoder.open().cmd, state_->pool, 0, state_->capacity);
    state_->labels.clear();
}

void Timestamps::mark(CommandEncoder& encoder, std::string label) const {
    if (state_) write(*state_, encoder.open().cmd, std::move(label));
}

void Timestamps::mark(RenderPassEncoder& pass, std::string label) const {
    if (state_) write(*state_, pass.live().cmd, std::move(label));
}

std::vector<TimedSpan> Timestamps::read() const {
    std::vector<TimedSpan> out;
    if (!state_ || state_->labels.size() < 2) return out;
    const auto n = static_cast<uint32_t>(state_->labels.size());
    std::vector<uint64_t> ticks(n);
    const VkResult r =
        detail::gated(vkGetQueryPoolResults, state_->core->device, state_->pool, 0, n, n * sizeof(uint64_t),
                      ticks.data(), sizeof(uint64_t), VK_QUERY_RESULT_64_BIT | VK_QUERY_RESULT_WAIT_BIT);
    if (r != VK_SUCCESS) return out;
    const double period_ms = double(state_->core->limits.timestampPeriod) / 1e6;
    for (uint32_t i = 1; i < n; ++i) {
        const double ms = ticks[i] >= ticks[i - 1] ? double(ticks[i] - ticks[i - 1]) * period_ms : 0.0;
        auto same = std::find_if(out.begin(), out.end(), [&](const TimedSpan& x) { return x.label == state_->labels[i]; });
        if (same != out.end()) {
            same->ms += ms;
        } else {
            out.push_back({state_->labels[i], ms});
        }
    }
    return out;
}

}  // namespace engine::gpu
