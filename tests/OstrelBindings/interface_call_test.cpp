#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "OstrelBindings/InterfaceCall.h"
#include "OstrelBindings/MotionPreset.h"
#include "OstrelBindings/StyleEnums.h"
#include "ffi/Fault.h"

using namespace ostrel;

TEST(InterfaceCall, ThrowingOperationsPassRenderErrorsAndWrapFaults) {
    EXPECT_EQ(detail::callEngineThrowing([] { return 7; }), 7);
    try {
        detail::callEngineThrowing([]() -> int { throw RenderError::gpu("not a Metal device"); });
        FAIL();
    } catch (const RenderError& e) {
        EXPECT_EQ(e, RenderError::gpu("not a Metal device"));
    }
    struct Row {
        std::function<void()> fault;
        std::string description;
    };
    const Row rows[] = {
        {[] { throw ffi::Fault("settings.preset: 41 is not a case of MotionPreset"); },
         "settings.preset: 41 is not a case of MotionPreset"},
        {[] { throw std::runtime_error("index out of range"); }, "index out of range"},
        {[] { throw std::runtime_error(""); }, "Unknown panic!"},
        {[] { throw 42; }, "Unknown panic!"},
    };
    for (const Row& row : rows) {
        try {
            detail::callEngineThrowing(row.fault);
            ADD_FAILURE() << "no error";
        } catch (const InterfaceError& e) {
            EXPECT_EQ(e.kind(), InterfaceError::Case::engineFault);
            EXPECT_EQ(e.description(), row.description);
        }
    }
}

TEST(InterfaceCall, FixedSentencesForTheOtherFaults) {
    for (auto kind : {InterfaceError::Case::resultNotDecoded, InterfaceError::Case::errorNotDecoded,
                      InterfaceError::Case::argumentNotEncoded,
                      InterfaceError::Case::unexpectedOutcome}) {
        const InterfaceError e(kind);
        EXPECT_EQ(e.kind(), kind);
        EXPECT_FALSE(e.description().empty());
        EXPECT_EQ(e.description().back(), '.');
    }
}

TEST(InterfaceCallDeathTest, FaultInAnOperationThatCannotFailStopsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(detail::callEngine([] { throw std::runtime_error("broken invariant"); }),
                 "interface_call_test.cpp:[0-9]+: Fatal error: broken invariant");
    EXPECT_DEATH(detail::callEngine([] { throw RenderError::invalidInput("x"); }),
                 "Fatal error: The engine gave an outcome");
}

TEST(EnumCases, ValuesOutsideTheListAreNoCase) {
    EXPECT_TRUE(isCase(MotionPreset::frontOn));
    EXPECT_FALSE(isCase(static_cast<MotionPreset>(40)));
    EXPECT_EQ(caseName(MotionPreset::static_), "static");
    EXPECT_EQ(caseName(StageMood::auto_), "auto");
    EXPECT_EQ(caseName(static_cast<Stage>(9)), "");
    EXPECT_EQ(caseCount<DeviceColor>(), 13u);
    EXPECT_EQ(EnumCases<Foldcast>::type, "Foldcast");
}
