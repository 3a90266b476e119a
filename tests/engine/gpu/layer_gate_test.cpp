// The gate that keeps the validation layer's table of devices still while an
// instance or a device is made or ended.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/gpu/detail/LayerGate.h"

namespace layer_gate_test {

using namespace engine::gpu::detail;

TEST(LayerGate, ADeviceIsMadeOnlyBetweenCallsAndACallbackInsideACallPasses) {
    turn_layer_gate_on();
    std::atomic<bool> callEnded{false}, madeDuringCall{false}, made{false};
    std::thread maker;
    {
        SharedPass call;  // a call under way on this thread
        maker = std::thread([&] {
            gated_alone([&] {
                madeDuringCall = !callEnded;
                made = true;
            });
        });
        // Time for a gate that let the maker through to show it.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // The layer calls back into this thread from inside the call, while
        // the maker waits: the callback's own calls pass at once.
        bool inner = false;
        gated([&] { inner = true; });
        EXPECT_TRUE(inner);
        EXPECT_FALSE(made);
        callEnded = true;
    }
    maker.join();
    EXPECT_TRUE(made);
    EXPECT_FALSE(madeDuringCall);
}

TEST(LayerGate, CallsThatComeWhileADeviceWaitsGoAfterIt) {
    turn_layer_gate_on();
    std::atomic<int> order{0};
    std::atomic<int> makerAt{0}, laterCallAt{0};
    std::thread maker, later;
    {
        SharedPass call;
        maker = std::thread([&] { gated_alone([&] { makerAt = ++order; }); });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        later = std::thread([&] { gated([&] { laterCallAt = ++order; }); });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // A stream of calls from other threads must not keep a device from being made.
        EXPECT_EQ(laterCallAt, 0);
    }
    maker.join();
    later.join();
    EXPECT_EQ(makerAt, 1);
    EXPECT_EQ(laterCallAt, 2);
}

}  // namespace layer_gate_test
