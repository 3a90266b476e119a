#pragma once
// Answers a window's questions from a script and keeps every question asked.
// Alerts take the scripted answers in order, then `unscripted`; panels give
// the files set for them until the test changes them. Questions are answered
// at once, or held until the test answers them (`holding`).
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Prompter.h"

namespace nimbalo::test {

class FakePrompter final : public Prompter {
public:
    using Path = std::filesystem::path;
    enum class Unscripted { first, last, none };

    // ---- alerts
    std::vector<AlertQuestion> alerts;
    std::deque<std::optional<size_t>> answers;
    Unscripted unscripted = Unscripted::first;

    // ---- the naming prompt
    std::vector<NameQuestion> nameQuestions;
    std::deque<NameAnswer> names;  // none left: cancelled

    // ---- panels
    std::vector<OpenPanel> opened;
    std::vector<Path> openFiles;  // every open panel's answer; at most the first when one file is asked for
    std::vector<SavePanel> saves;
    std::optional<Path> saveTarget;
    std::vector<Path> folderStarts;
    std::vector<std::string> folderMessages;
    FolderAnswer folderAnswer;

    // ---- answers held back: while `holding`, each question waits, its
    // scripted answer taken only when the test lets it go (the user takes
    // their time, the event loop turning meanwhile).
    bool holding = false;
    size_t waiting() const { return held_.size(); }
    // Answers the oldest question still waiting; false when none waits.
    bool answerNext() {
        if (held_.empty()) return false;
        auto answer = std::move(held_.front());
        held_.pop_front();
        answer();
        return true;
    }

    // The scripted answers, taken as each question is answered.
    std::optional<size_t> alertAnswer(const AlertQuestion& q) {
        if (!answers.empty()) {
            auto a = answers.front();
            answers.pop_front();
            return a;
        }
        if (unscripted == Unscripted::none || q.buttons.empty()) return std::nullopt;
        return unscripted == Unscripted::first ? 0 : q.buttons.size() - 1;
    }
    NameAnswer nameAnswer() {
        if (names.empty()) return {};
        NameAnswer a = names.front();
        names.pop_front();
        return a;
    }

    // Every question asked so far, of any kind.
    size_t asked() const {
        return alerts.size() + nameQuestions.size() + opened.size() + saves.size() + folderStarts.size();
    }

protected:
    ostrel::Task<std::optional<size_t>> show(AlertQuestion q, ostrel::CancelToken token) override {
        alerts.push_back(q);
        co_await letGo(token);
        co_return alertAnswer(q);
    }
    ostrel::Task<NameAnswer> show(NameQuestion q, ostrel::CancelToken token) override {
        nameQuestions.push_back(q);
        co_await letGo(token);
        co_return nameAnswer();
    }
    ostrel::Task<std::vector<Path>> show(OpenPanel panel, ostrel::CancelToken token) override {
        opened.push_back(panel);
        co_await letGo(token);
        if (!panel.several && openFiles.size() > 1) co_return std::vector<Path>{openFiles.front()};
        co_return std::vector<Path>(openFiles);
    }
    ostrel::Task<std::optional<Path>> show(SavePanel panel, ostrel::CancelToken token) override {
        saves.push_back(panel);
        co_await letGo(token);
        co_return std::optional<Path>(saveTarget);
    }
    ostrel::Task<FolderAnswer> showFolder(Path start, std::string message, ostrel::CancelToken token) override {
        folderStarts.push_back(start);
        folderMessages.push_back(message);
        co_await letGo(token);
        co_return FolderAnswer(folderAnswer);
    }

private:
    std::deque<std::function<void()>> held_;
    // Ends at once, or while `holding` once the test answers this question.
    ostrel::Task<> letGo(ostrel::CancelToken token) {
        if (!holding) co_return;
        auto wait = [this](std::function<void()> answer) { held_.push_back(std::move(answer)); };
        co_await ostrel::answered<void>(std::move(token), wait);
    }
};

}  // namespace nimbalo::test
