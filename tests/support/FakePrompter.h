#pragma once
// Answers a window's questions from a script and keeps every question asked.
// Alerts take the scripted answers in order, then `unscripted`; panels give
// the files set for them until the test changes them.
#include <deque>
#include <filesystem>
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

    std::optional<size_t> alert(const AlertQuestion& q) override {
        alerts.push_back(q);
        if (!answers.empty()) {
            auto a = answers.front();
            answers.pop_front();
            return a;
        }
        if (unscripted == Unscripted::none || q.buttons.empty()) return std::nullopt;
        return unscripted == Unscripted::first ? 0 : q.buttons.size() - 1;
    }
    NameAnswer askName(const NameQuestion& q) override {
        nameQuestions.push_back(q);
        if (names.empty()) return {};
        NameAnswer a = names.front();
        names.pop_front();
        return a;
    }
    std::vector<Path> open(const OpenPanel& panel) override {
        opened.push_back(panel);
        if (!panel.several && openFiles.size() > 1) return {openFiles.front()};
        return openFiles;
    }
    std::optional<Path> save(const SavePanel& panel) override {
        saves.push_back(panel);
        return saveTarget;
    }
    FolderAnswer chooseFolder(const Path& start, const std::string& message) override {
        folderStarts.push_back(start);
        folderMessages.push_back(message);
        return folderAnswer;
    }

    // Every question asked so far, of any kind.
    size_t asked() const {
        return alerts.size() + nameQuestions.size() + opened.size() + saves.size() + folderStarts.size();
    }
};

}  // namespace nimbalo::test
