// Reading a screen's words: which levels are asked, falling back for good
// after an accurate failure, and the warm-up read of a drawn word.
#include <gtest/gtest.h>

#include <QtGlobal>

#include <mutex>
#include <string>
#include <vector>

#include "OstrelKit/simulator/ScreenText.h"
#include "support/GuiApp.h"

using namespace ostrel;

namespace screen_text_test {

using Lines = std::vector<TextRecognition::Line>;

// A recogniser that notes each level asked and answers from a script.
struct Script {
    std::vector<std::string> asked;
    bool accurateFails = false;
    bool fastFails = false;
    Lines found;

    void install() {
        ScreenText::resetForTesting();
        ScreenText::setRecogniser([this](const VideoFrame&, bool accurate) -> Result<Lines, ExportError> {
            asked.push_back(accurate ? "accurate" : "fast");
            if (accurate ? accurateFails : fastFails) return fail(ExportError::reader("the recogniser broke"));
            return found;
        });
    }
    ~Script() {
        ScreenText::setRecogniser({});
        ScreenText::resetForTesting();
    }
};

std::vector<std::string> logged;
void keepTextLog(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg && context.category && std::string(context.category) == "com.quillane.kestrune.text")
        logged.push_back(message.toStdString());
}

}  // namespace screen_text_test

using namespace screen_text_test;

TEST(ScreenTextLevels, WhichLevelsAreAsked) {
    const auto picture = VideoFrame::make(8, 8);
    {
        Script script;
        script.install();
        ScreenText::setAllowed(false);
        script.found = {TextRecognition::Line{"Hello", {0, 0, 1, 1}, {}}};
        EXPECT_EQ(ScreenText::read(*picture).size(), 1u);
        EXPECT_EQ(script.asked, (std::vector<std::string>{"fast"}));
    }
    {
        Script script;
        script.install();
        EXPECT_TRUE(ScreenText::read(*picture).empty());
        EXPECT_EQ(script.asked, (std::vector<std::string>{"accurate", "fast"}));
        script.found = {TextRecognition::Line{"Hello", {0, 0, 1, 1}, {}}};
        EXPECT_EQ(ScreenText::read(*picture).size(), 1u);
        EXPECT_EQ(script.asked.back(), "accurate");
    }
}

TEST(ScreenTextLevels, AnAccurateFailureMakesEveryLaterReadFast) {
    const auto picture = VideoFrame::make(8, 8);
    Script script;
    script.install();
    script.accurateFails = true;
    script.found = {TextRecognition::Line{"Hello", {0, 0, 1, 1}, {}}};
    logged.clear();
    const auto previous = qInstallMessageHandler(keepTextLog);
    EXPECT_EQ(ScreenText::read(*picture).size(), 1u);
    EXPECT_EQ(ScreenText::read(*picture).size(), 1u);
    EXPECT_TRUE(ScreenText::allowed());
    script.fastFails = true;
    EXPECT_TRUE(ScreenText::read(*picture).empty());
    qInstallMessageHandler(previous);
    EXPECT_EQ(script.asked, (std::vector<std::string>{"accurate", "fast", "fast", "fast"}));
    EXPECT_EQ(logged, (std::vector<std::string>{"reading text (accurate) failed: the recogniser broke",
                                                "reading text (fast) failed: the recogniser broke"}));
}

TEST(ScreenTextLevels, WarmUpReadsTheDrawnWord) {
    ensureGuiApplication();
    ScreenText::setAllowed(false);
    EXPECT_TRUE(ScreenText::warmUp());
    EXPECT_FALSE(ScreenText::allowed());
    ScreenText::setAllowed(true);
}

TEST(ScreenTextLevels, TheAnalysesSeeAFailureOnlyWhenNoLevelRead) {
    const auto picture = VideoFrame::make(8, 8);
    Script script;
    script.install();
    script.accurateFails = true;
    const auto previous = qInstallMessageHandler(keepTextLog);
    const auto fastReadNothing = TextRecognition::lines(*picture);
    ASSERT_TRUE(fastReadNothing.ok());
    EXPECT_TRUE(fastReadNothing->empty());
    script.fastFails = true;
    EXPECT_FALSE(TextRecognition::lines(*picture).ok());
    qInstallMessageHandler(previous);
    EXPECT_EQ(script.asked, (std::vector<std::string>{"accurate", "fast", "fast"}));
}
