#pragma once
// The editing rig with a fixed title box for the selection's model operations.
#include "../EditingRig.h"
#include "support/FixedTitleMeasure.h"

namespace nimbalo::test {

struct SelectionRig : EditingRig {
    fakes::FixedTitleMeasure measure;
    SelectionRig() { f().selection.setMeasure(&measure); }
    SelectionEdits& sel() { return f().selection; }
    // Steps recorded so far, once the debounce has run.
    size_t steps() {
        settle();
        return m().history().size();
    }
};

}  // namespace nimbalo::test
