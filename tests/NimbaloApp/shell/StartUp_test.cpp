// A window's start-up (its scripted run) happens once per model, however
// often its content is built.
#include <gtest/gtest.h>

#include "../model/ModelTestKit.h"
#include "NimbaloApp/shell/StartUp.h"

namespace nimbalo {
namespace {

TEST(StartUp, RunsOncePerModel) {
    test::ModelRig first, second;
    int runs = 0;
    const ScriptedRun run = [&](Features& window) {
        ++runs;
        EXPECT_TRUE(window.model.window().startedUp());
    };
    EXPECT_TRUE(startUpOnce(first.f(), run));
    EXPECT_FALSE(startUpOnce(first.f(), run));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(startUpOnce(second.f(), run));
    EXPECT_EQ(runs, 2);
    // Without a scripted run the model still counts as started.
    test::ModelRig third;
    EXPECT_TRUE(startUpOnce(third.f(), {}));
    EXPECT_TRUE(third.m().window().startedUp());
}

}  // namespace
}  // namespace nimbalo
