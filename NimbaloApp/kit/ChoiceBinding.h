#pragma once
// A bound value as a list of choices sees it, without its type: which
// choices are marked, choosing one, and a watch on the value's changes.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace nimbalo {

struct ChoiceBinding {
    std::function<std::vector<bool>()> marked;
    std::function<void(size_t)> choose;
    std::function<std::shared_ptr<void>(std::function<void()>)> watch;
};

}  // namespace nimbalo
