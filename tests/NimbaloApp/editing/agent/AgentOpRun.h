#pragma once
// An agent op's task run as the window's task on the test's clock: started,
// and answered once its waits are over, with the reply or what it threw.
#include <exception>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo::test {

struct OpAnswer {
    std::optional<ostrel::json::Value> reply;
    std::exception_ptr error;
    bool done() const { return reply || error; }
    // The reply; rethrows what the op threw.
    ostrel::json::Value get() const {
        if (error) std::rethrow_exception(error);
        EXPECT_TRUE(reply.has_value()) << "the op has not answered";
        return reply.value_or(ostrel::json::Value());
    }
};

inline ostrel::Task<> awaitOpAnswer(ostrel::Task<ostrel::json::Value> op, std::shared_ptr<OpAnswer> out) {
    try {
        out->reply = co_await std::move(op);
    } catch (...) {
        out->error = std::current_exception();
    }
}

// Keeps the op's task on the model; the answer fills in as it ends.
inline std::shared_ptr<OpAnswer> startOp(AppModel& model, ostrel::Task<ostrel::json::Value> op) {
    auto out = std::make_shared<OpAnswer>();
    model.tasks().keep(awaitOpAnswer(std::move(op), out));
    return out;
}

// Runs the op to its answer, turning `clock` once for what it waits on.
template <class Clock>
ostrel::json::Value answerOf(AppModel& model, Clock& clock, ostrel::Task<ostrel::json::Value> op) {
    const auto answer = startOp(model, std::move(op));
    clock.turn();
    return answer->get();
}

}  // namespace nimbalo::test
