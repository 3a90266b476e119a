#pragma once
// The one cursor stack of the tests: it keeps what is pushed, counts pushes
// and pops, and counts a pop with nothing pushed as a fault instead of
// failing, so a test can say how a control unbalanced it.
#include <Qt>
#include <vector>

#include "NimbaloApp/model/CursorStack.h"

namespace fakes {

class FakeCursorStack final : public nimbalo::CursorStack {
public:
    void push(Qt::CursorShape shape) override {
        stack.push_back(shape);
        ++pushes;
    }
    void pop() override {
        ++pops;
        if (stack.empty()) {
            ++underflows;
        } else {
            stack.pop_back();
        }
    }
    // The cursor shown: the top of the stack, else the arrow.
    Qt::CursorShape shown() const { return stack.empty() ? Qt::ArrowCursor : stack.back(); }
    bool balanced() const { return stack.empty() && underflows == 0; }

    std::vector<Qt::CursorShape> stack;
    int pushes = 0;
    int pops = 0;
    int underflows = 0;
};

}  // namespace fakes
