#pragma once
// Answers the modal questions from a script and keeps what was asked.
#include <deque>

#include "NimbaloApp/documents/Prompter.h"

namespace nimbalo::test {

class FakePrompter final : public Prompter {
public:
    std::deque<NameAnswer> names;
    std::deque<AlertEnd> alerts;
    std::optional<std::filesystem::path> saveTarget;
    std::vector<std::filesystem::path> openFiles;

    std::vector<NameQuestion> nameQuestions;
    std::vector<AlertQuestion> alertQuestions;
    std::vector<std::string> proposedNames;
    int beeps = 0;

    NameAnswer askName(const NameQuestion& q) override {
        nameQuestions.push_back(q);
        if (names.empty()) return {};
        NameAnswer a = names.front();
        names.pop_front();
        return a;
    }
    AlertEnd alert(const AlertQuestion& q) override {
        alertQuestions.push_back(q);
        if (alerts.empty()) return AlertEnd::first;
        AlertEnd a = alerts.front();
        alerts.pop_front();
        return a;
    }
    std::optional<std::filesystem::path> saveJsonFile(const std::string& fileName) override {
        proposedNames.push_back(fileName);
        return saveTarget;
    }
    std::vector<std::filesystem::path> openJsonFiles() override { return openFiles; }
    // Answers of the media panel, in order; none once they run out.
    std::deque<std::optional<std::filesystem::path>> mediaFiles;
    struct MediaQuestion {
        std::string message;
        std::string prompt;
        std::filesystem::path folder;
    };
    std::vector<MediaQuestion> mediaQuestions;
    std::optional<std::filesystem::path> openMediaFile(const std::string& message, const std::string& prompt,
                                                       const std::filesystem::path& folder) override {
        mediaQuestions.push_back({message, prompt, folder});
        if (mediaFiles.empty()) return std::nullopt;
        auto a = mediaFiles.front();
        mediaFiles.pop_front();
        return a;
    }
    void beep() override { ++beeps; }
};

}  // namespace nimbalo::test
