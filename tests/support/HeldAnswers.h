#pragma once
// Answers of fakes of asynchronous ports: given now, given later by the test
// through the function kept in `slot` (a second call is ignored), or never
// (the await ends only with its token).
#include <functional>
#include <utility>

#include "OstrelKit/platform/Tasks.h"

namespace fakes {

template <class T>
ostrel::Task<T> answerNow(T value) {
    co_return value;
}

template <class T>
ostrel::Task<T> answerLater(ostrel::CancelToken token, std::function<void(T)>* slot) {
    auto start = [slot](std::function<void(T)> answer) { *slot = std::move(answer); };
    co_return co_await ostrel::answered<T>(token, start);
}

template <class T>
ostrel::Task<T> answerNever(ostrel::CancelToken token) {
    auto start = [](std::function<void(T)>) {};
    co_return co_await ostrel::answered<T>(token, start);
}

}  // namespace fakes
