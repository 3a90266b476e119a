#pragma once
// GPU clock readings between passes, for measuring where a frame's time goes.
// Marks recorded in command buffers are read once the queue has finished them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::gpu {

class Device;
class CommandEncoder;
class RenderPassEncoder;
namespace detail {
struct TimestampState;
}

// The time between a mark and the one before it.
struct TimedSpan {
    std::string label;
    double ms = 0;
    bool operator==(const TimedSpan&) const = default;
};

class Timestamps {
public:
    Timestamps() = default;
    // Room for `capacity` marks between two restarts.
    Timestamps(const Device& device, uint32_t capacity);

    explicit operator bool() const { return state_ != nullptr; }
    // Forgets the marks so far; recorded into `encoder` (outside a pass).
    void restart(CommandEncoder& encoder);
    // A reading when the GPU gets here; marks beyond the capacity are dropped.
    void mark(CommandEncoder& encoder, std::string label) const;
    void mark(RenderPassEncoder& pass, std::string label) const;
    // The spans between consecutive marks; call after the queue has finished
    // the work. Spans with the same label are added up, in first-seen order.
    std::vector<TimedSpan> read() const;

private:
    std::shared_ptr<detail::TimestampState> state_;
};

}  // namespace engine::gpu
