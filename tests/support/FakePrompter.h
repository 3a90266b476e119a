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
    void show(const AlertQuestion& q, Reply<std::optional<size_t>> reply) override {
        alerts.push_back(q);
        answer([this, q, reply = std::move(reply)] { reply(alertAnswer(q)); });
    }
    void show(const NameQuestion& q, Reply<NameAnswer> reply) override {
        nameQuestions.push_back(q);
        answer([this, reply = std::move(reply)] { reply(nameAnswer()); });
    }
    void show(const OpenPanel& panel, Reply<std::vector<Path>> reply) override {
        opened.push_back(panel);
        answer([this, several = panel.several, reply = std::move(reply)] {
            if (!several && openFiles.size() > 1) return reply({openFiles.front()});
            reply(openFiles);
        });
    }
    void show(const SavePanel& panel, Reply<std::optional<Path>> reply) override {
        saves.push_back(panel);
        answer([this, reply = std::move(reply)] { reply(saveTarget); });
    }
    void showFolder(const Path& start, const std::string& message, Reply<FolderAnswer> reply) override {
        folderStarts.push_back(start);
        folderMessages.push_back(message);
        answer([this, reply = std::move(reply)] { reply(folderAnswer); });
    }

private:
    std::deque<std::function<void()>> held_;
    void answer(std::function<void()> reply) {
        if (holding)
            held_.push_back(std::move(reply));
        else
            reply();
    }
};

}  // namespace nimbalo::test
