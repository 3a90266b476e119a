// Agents' steps: one named step per call, merging within a group, rollback of
// a failed change, and undo and redo that never touch the user's own steps.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <limits>
#include <stdexcept>

#include "ModelTestKit.h"

namespace nimbalo {
namespace agent_steps_test {
// What a later finishing step answers: recorded or not, or its error.
ostrel::Task<> noteStep(ostrel::Task<bool> step, std::optional<bool>* recorded, std::exception_ptr* error) {
    try {
        *recorded = co_await std::move(step);
    } catch (...) {
        *recorded = false;
        *error = std::current_exception();
    }
}

// Changes that end at once, once the test finishes them, or with an error.
ostrel::Task<> changeNow(std::function<void()> change) {
    change();
    co_return;
}
ostrel::Task<> changeThenWait(std::function<void()> change, std::function<void(std::exception_ptr)>* finish,
                              ostrel::CancelToken token) {
    change();
    auto waiting = [finish](std::function<void(std::exception_ptr)> answer) { *finish = std::move(answer); };
    const std::exception_ptr error = co_await ostrel::answered<std::exception_ptr>(std::move(token), waiting);
    if (error) std::rethrow_exception(error);
}
ostrel::Task<> changeThenFail(std::function<void()> change) {
    change();
    throw std::runtime_error("no");
    co_return;
}
}  // namespace agent_steps_test
namespace {

using agent_steps_test::changeNow;
using agent_steps_test::changeThenFail;
using agent_steps_test::changeThenWait;
using agent_steps_test::noteStep;

using test::ModelRig;
using Kind = AppModel::AgentStepError::Kind;

void setOffset(AppModel& m, double v) { m.setOuterVideoOffset(v); }

auto offsetTo(AppModel& m, double v) {
    return [&m, v] { setOffset(m, v); };
}

Kind undoError(AppModel& m) {
    try {
        m.agentUndo();
    } catch (const AppModel::AgentStepError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "agentUndo did not refuse";
    return Kind::nothingToRedo;
}

TEST(AgentSteps, CallsOfOneGroupMergeIntoOneStepThatOneUndoTakesBack) {
    ModelRig r;
    EXPECT_TRUE(r.m().agentStep("Add Title", "Agent", "intro", offsetTo(r.m(), 1)));
    EXPECT_EQ(r.m().undoTitle(), "Undo Agent: Add Title");
    EXPECT_TRUE(r.m().agentStep("Move Title", "Claude", "intro", offsetTo(r.m(), 2)));
    EXPECT_EQ(r.m().history().size(), 2u);
    // Merged: named for the later agent and the group.
    EXPECT_EQ(r.m().undoTitle(), "Undo Claude: intro");
    EXPECT_EQ(r.m().agentUndo(), "Undo Claude: intro");
    EXPECT_EQ(r.m().outerVideoOffset(), 0);
    EXPECT_EQ(r.m().agentRedo(), "Redo Claude: intro");
    EXPECT_EQ(r.m().outerVideoOffset(), 2);
}

TEST(AgentSteps, WhatEndsAGroup) {
    struct Case {
        const char* what;
        std::function<void(ModelRig&)> between;
        std::optional<std::string> firstGroup;
        size_t steps;
    };
    const Case cases[] = {
        {"nothing", [](ModelRig&) {}, "g", 2},
        {"no group on the first call", [](ModelRig&) {}, std::nullopt, 3},
        {"sealed", [](ModelRig& r) { r.m().sealAgentGroup(); }, "g", 3},
        {"the user's edit", [](ModelRig& r) { setOffset(r.m(), 5); }, "g", 4},
        {"undone by the user",
         [](ModelRig& r) {
             r.m().undo();
             r.settle();
         },
         "g", 2},
    };
    for (const auto& c : cases) {
        ModelRig r;
        r.m().agentStep("One", "Agent", c.firstGroup, offsetTo(r.m(), 1));
        c.between(r);
        r.m().agentStep("Two", "Agent", "g", offsetTo(r.m(), 2));
        EXPECT_EQ(r.m().history().size(), c.steps) << c.what;
    }
}

// An agent's step right after an undo (the user's or its own) is recorded as
// the agent's, so the agent can take it back at once.
TEST(AgentSteps, AStepSoonAfterAnUndoIsTheAgentsOwn) {
    struct Case {
        const char* what;
        bool async;
        std::function<void(ModelRig&)> undo;
    };
    const Case cases[] = {
        {"after the user's undo", false, [](ModelRig& r) { r.m().undo(); }},
        {"after the agent's undo", false, [](ModelRig& r) { r.m().agentUndo(); }},
        {"a later finishing step after the user's undo", true, [](ModelRig& r) { r.m().undo(); }},
    };
    const auto crop = [](ModelRig& r) { r.m().setCrop(ostrel::CropSettings{0.2f, 0, 0, 0}); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ModelRig r;
        r.m().agentStep("One", "Agent", std::nullopt, offsetTo(r.m(), 1));
        r.settle();
        c.undo(r);
        r.clock.advance(0.1);
        std::optional<bool> recorded;
        if (c.async) {
            std::exception_ptr ignored;
            const AppModel::AgentChange change = [&] { return changeNow([&] { crop(r); }); };
            r.m().tasks().keep(
                noteStep(r.m().agentStepAsync("Background Change", "Agent", std::nullopt, change), &recorded, &ignored));
        } else {
            recorded = r.m().agentStep("Background Change", "Agent", std::nullopt, [&] { crop(r); });
        }
        EXPECT_EQ(recorded, true);
        EXPECT_EQ(r.m().history().size(), 2u);
        EXPECT_FALSE(r.m().canRedo());
        EXPECT_EQ(r.m().undoTitle(), "Undo Agent: Background Change");
        r.clock.advance(0.1);
        try {
            r.m().agentUndo();
        } catch (const AppModel::AgentStepError& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_EQ(r.m().crop(), ostrel::CropSettings{});
        EXPECT_EQ(r.m().outerVideoOffset(), 0);
        r.settle();
        EXPECT_NO_THROW(r.m().agentRedo());
        EXPECT_EQ(r.m().crop().top, 0.2f);
    }
}

TEST(AgentSteps, AgentUndoLeavesTheUsersStepsAlone) {
    ModelRig r;
    r.m().agentStep("One", "Agent", "g", offsetTo(r.m(), 1));
    r.m().setCrop(ostrel::CropSettings{0.2f, 0, 0, 0});  // the user, not yet recorded
    EXPECT_EQ(undoError(r.m()), Kind::userEditedSince);
    try {
        r.m().agentUndo();
    } catch (const AppModel::AgentStepError& e) {
        EXPECT_EQ(e.stepName(), "Crop");
        EXPECT_EQ(e.code(), "USER_EDITED_SINCE");
        EXPECT_STREQ(e.what(), "The newest step (Crop) is the user's own; it's left alone.");
    }
    EXPECT_EQ(r.m().crop().top, 0.2f);
    // The next call of the group starts its own step; undo takes back that one only.
    r.m().agentStep("Two", "Agent", "g", offsetTo(r.m(), 7));
    r.m().agentUndo();
    EXPECT_EQ(r.m().outerVideoOffset(), 1);
    EXPECT_EQ(r.m().crop().top, 0.2f);
}

TEST(AgentSteps, NothingToUndoOrRedo) {
    ModelRig r;
    EXPECT_EQ(undoError(r.m()), Kind::nothingToUndo);
    r.m().agentStep("One", "Agent", std::nullopt, offsetTo(r.m(), 1));
    r.m().agentUndo();
    r.settle();
    setOffset(r.m(), 3);  // a new change drops the redo step
    try {
        r.m().agentRedo();
        ADD_FAILURE() << "agentRedo did not refuse";
    } catch (const AppModel::AgentStepError& e) {
        EXPECT_EQ(e.kind(), Kind::nothingToRedo);
        EXPECT_EQ(e.code(), "NOTHING_TO_REDO");
        EXPECT_STREQ(e.what(), "There's nothing to redo.");
    }
    EXPECT_EQ(AppModel::AgentStepError(Kind::nothingToUndo).text(), "There's nothing to undo.");
}

TEST(AgentSteps, AChangeThatChangesNothingRecordsNothing) {
    ModelRig r;
    EXPECT_FALSE(r.m().agentStep("Same", "Agent", std::nullopt, offsetTo(r.m(), 0)));
    EXPECT_EQ(r.m().revision(), 0);
    setOffset(r.m(), 1);  // pending: recorded before the change runs
    EXPECT_FALSE(r.m().agentStep("Same", "Agent", std::nullopt, offsetTo(r.m(), 1)));
    EXPECT_EQ(r.m().revision(), 1);
    EXPECT_TRUE(r.m().agentSteps().empty());
}

TEST(AgentSteps, AFailedChangeIsTakenBackAndItsErrorPassedOn) {
    ModelRig r;
    setOffset(r.m(), 1);  // pending
    const Snapshot before = r.m().snapshot();
    EXPECT_THROW(r.m().agentStep("Bad", "Agent", std::nullopt,
                                 [&] {
                                     setOffset(r.m(), 9);
                                     r.m().checkpoint();
                                     r.m().setCrop(ostrel::CropSettings{0.2f, 0, 0, 0});
                                     throw std::runtime_error("refused");
                                 }),
                 std::runtime_error);
    r.settle();
    EXPECT_EQ(r.m().snapshot(), before);
    EXPECT_EQ(r.m().history().size(), 2u);
    // The pending step, then the step taken back: one revision for all it did inside.
    EXPECT_EQ(r.m().revision(), 1 + 1);
    EXPECT_TRUE(r.m().agentSteps().empty());
}

TEST(AgentSteps, AChangeThatLeavesANumberNotFiniteIsTakenBack) {
    ModelRig r;
    try {
        r.m().agentStep("Bad", "Agent", std::nullopt,
                        [&] { setOffset(r.m(), std::numeric_limits<double>::quiet_NaN()); });
        ADD_FAILURE() << "a non-finite number was accepted";
    } catch (const AppModel::NonFiniteChange& e) {
        EXPECT_EQ(e.field(), "outerVideoOffset");
    }
    r.settle();
    EXPECT_EQ(r.m().outerVideoOffset(), 0);
    EXPECT_EQ(r.m().history().size(), 1u);
}

TEST(AgentSteps, AMergedChangeBackToTheGroupsStartLeavesNoStep) {
    ModelRig r;
    r.m().agentStep("One", "Agent", "g", offsetTo(r.m(), 1));
    const int64_t revision = r.m().revision();
    EXPECT_FALSE(r.m().agentStep("Two", "Agent", "g", offsetTo(r.m(), 0)));
    EXPECT_EQ(r.m().history().size(), 1u);
    EXPECT_GT(r.m().revision(), revision);  // the group's step left the history
}

// The history is full; the agent's change records steps of its own, so the
// cap drops entries while it runs. Its step must still be exactly the
// change, and the agent's undo must take all of it back.
TEST(AgentSteps, AStepOnAFullHistoryStaysExactWhenTheCapDropsEntriesDuringIt) {
    ModelRig r;
    for (int k = 1; k <= 200; ++k) {
        setOffset(r.m(), k);
        r.m().checkpoint();
    }
    ASSERT_EQ(r.m().history().size(), 200u);
    r.m().agentStep("Tidy", "Agent", "tidy", [&] {
        setOffset(r.m(), 1000);
        r.m().checkpoint();
        r.m().setCrop(ostrel::CropSettings{0.1f, 0, 0, 0});
        r.m().checkpoint();
        r.m().setPrimaryVisibleEnd(4.0);
    });
    // A second call of the group merges with it, across the dropped entries.
    r.m().agentStep("Tidy more", "Agent", "tidy", [&] { r.m().setOffLanes({ostrel::TrackLane::music}); });
    ASSERT_EQ(r.m().agentSteps().size(), 1u);
    EXPECT_EQ(r.m().agentSteps().back().from.outerVideoOffset, 200);
    EXPECT_EQ(r.m().undoTitle(), "Undo Agent: tidy");

    EXPECT_EQ(r.m().agentUndo(), "Undo Agent: tidy");
    EXPECT_EQ(r.m().outerVideoOffset(), 200);
    EXPECT_EQ(r.m().crop(), ostrel::CropSettings{});
    EXPECT_FALSE(r.m().primaryVisibleEnd());
    EXPECT_TRUE(r.m().offLanes().empty());
    // The step below is the user's.
    EXPECT_EQ(undoError(r.m()), Kind::userEditedSince);
    r.m().agentRedo();
    EXPECT_EQ(r.m().outerVideoOffset(), 1000);
    EXPECT_EQ(r.m().offLanes(), (std::set<ostrel::TrackLane>{ostrel::TrackLane::music}));
}

TEST(AgentSteps, AgentStepsAreBounded) {
    ModelRig r;
    for (int k = 1; k <= 205; ++k) r.m().agentStep("Step", "Agent", std::nullopt, offsetTo(r.m(), k));
    EXPECT_EQ(r.m().agentSteps().size(), AppModel::kMaxAgentSteps);
    EXPECT_LE(r.m().autoSteps().size(), AppModel::kMaxHistory);
    EXPECT_EQ(r.m().agentSteps().back().to.outerVideoOffset, 205);
}

TEST(AgentSteps, ALaterFinishingChangeFoldsWhatHappenedMeanwhile) {
    ModelRig r;
    std::function<void(std::exception_ptr)> finish;
    std::optional<bool> recorded;
    std::exception_ptr loadError;
    const AppModel::AgentChange loading = [&] {
        return changeThenWait([&] { setOffset(r.m(), 1); }, &finish, r.m().tasks().token());
    };
    r.m().tasks().keep(noteStep(r.m().agentStepAsync("Load", "Agent", std::nullopt, loading), &recorded, &loadError));
    EXPECT_FALSE(recorded);
    r.settle();  // the debounce records a step while the change waits
    r.m().setCrop(ostrel::CropSettings{0.3f, 0, 0, 0});
    finish(nullptr);
    EXPECT_FALSE(loadError);
    ASSERT_TRUE(recorded);
    EXPECT_TRUE(*recorded);
    EXPECT_EQ(r.m().history().size(), 2u);
    r.m().agentUndo();
    EXPECT_EQ(r.m().outerVideoOffset(), 0);
    EXPECT_EQ(r.m().crop(), ostrel::CropSettings{});

    std::exception_ptr failed;
    std::optional<bool> failedRecorded;
    const AppModel::AgentChange failing = [&] { return changeThenFail([&] { setOffset(r.m(), 4); }); };
    r.m().tasks().keep(noteStep(r.m().agentStepAsync("Fail", "Agent", std::nullopt, failing), &failedRecorded, &failed));
    EXPECT_TRUE(failed);
    r.settle();
    EXPECT_EQ(r.m().outerVideoOffset(), 0);
}

}  // namespace
}  // namespace nimbalo
