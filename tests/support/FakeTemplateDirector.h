#pragma once
// The camera director as a template meets it: whether the shots hold its
// moves and whether directing again changes them, as the test says; it
// counts the times it was asked to direct.
#include "NimbaloApp/editing/styles/StylePorts.h"

namespace fakes {

class FakeTemplateDirector final : public nimbalo::TemplateDirector {
public:
    bool moves = false;
    bool changes = true;
    int directed = 0;
    bool hasDirectorMove() const override { return moves; }
    bool applyDirector() override {
        ++directed;
        return changes;
    }
};

}  // namespace fakes
