// A scripted run's questions: each alert on standard error, answered with
// its default button; panels choose nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../../model/ModelTestKit.h"
#include "NimbaloApp/shell/scripted/ScriptedPrompter.h"

namespace nimbalo::ShotScript {
namespace scripted_prompter_test {
namespace {

ostrel::Task<> noteAlert(Prompter& prompter, AlertQuestion question, std::optional<std::optional<size_t>>* answered,
                         ostrel::CancelToken token) {
    *answered = co_await prompter.alerted(std::move(question), std::move(token));
}

TEST(ScriptedPrompter, AlertsAnswerTheirDefaultButton) {
    ostrel::TaskScope scope;
    std::vector<std::string> lines;
    ScriptedPrompter prompter([&](const std::string& line) { lines.push_back(line); });
    struct Case {
        AlertQuestion question;
        std::optional<size_t> answer;
    };
    const std::vector<Case> cases{
        {{"Save changes?", "They go otherwise.", {"Save", "Don't Save", "Cancel"}}, 0},
        {{"Replace it?", "", {"Replace", "Cancel"}, false, true}, 1},
        {{"Nothing to press", "", {}}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<std::optional<size_t>> answered;
        scope.keep(noteAlert(prompter, c.question, &answered, scope.token()));
        ASSERT_TRUE(answered) << c.question.message;
        EXPECT_EQ(*answered, c.answer) << c.question.message;
    }
    EXPECT_EQ(lines.at(0), "alert: Save changes? They go otherwise. [Save]");
    EXPECT_EQ(lines.at(1), "alert: Replace it? [Cancel]");
    EXPECT_EQ(lines.size(), 3u);
}

struct Answers {
    std::optional<std::vector<std::filesystem::path>> opened;
    std::optional<std::optional<std::filesystem::path>> saved;
    std::optional<NameAnswer> named;
};

ostrel::Task<> askAll(Prompter& prompter, Answers* answers, ostrel::CancelToken token) {
    // Each named first: GCC 12 destroys temporaries of a co_await expression twice.
    const OpenPanel open;
    const SavePanel save;
    const NameQuestion name{"Name", "", "My look", "Also here"};
    answers->opened = co_await prompter.opened(open, token);
    answers->saved = co_await prompter.saved(save, token);
    answers->named = co_await prompter.named(name, token);
}

TEST(ScriptedPrompter, PanelsChooseNothingAndNamesKeepTheirSuggestion) {
    ScriptedPrompter prompter([](const std::string&) {});
    ostrel::TaskScope scope;
    Answers answers;
    scope.keep(askAll(prompter, &answers, scope.token()));
    ASSERT_TRUE(answers.opened);
    EXPECT_TRUE(answers.opened->empty());
    ASSERT_TRUE(answers.saved);
    EXPECT_FALSE(*answers.saved);
    ASSERT_TRUE(answers.named);
    EXPECT_EQ(*answers.named, (NameAnswer{true, "My look", true}));
}

}  // namespace
}  // namespace scripted_prompter_test
}  // namespace nimbalo::ShotScript
