#pragma once
// The modal questions the document and preset operations ask. The editor
// answers them with alerts and file panels; tests answer them from a script.
// Interface thread only; every call blocks until answered.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nimbalo {

// How a two-button alert ended.
enum class AlertEnd { first, second, other };

struct NameQuestion {
    std::string title;
    std::string message;
    std::string suggestion;
    std::optional<std::string> checkbox;  // shown ticked at first
    bool operator==(const NameQuestion&) const = default;
};

struct NameAnswer {
    bool saved = false;         // "Save" rather than "Cancel"
    std::string text;           // as typed, untrimmed
    bool checkboxTicked = false;
    bool operator==(const NameAnswer&) const = default;
};

struct AlertQuestion {
    std::string message;
    std::string informative;
    std::vector<std::string> buttons;  // first is the default unless `cancelIsDefault`
    bool destructiveFirst = false;
    bool cancelIsDefault = false;
    bool operator==(const AlertQuestion&) const = default;
};

class Prompter {
public:
    virtual ~Prompter() = default;
    // The naming prompt: a text field holding the suggestion and, when asked,
    // a checkbox.
    virtual NameAnswer askName(const NameQuestion& question) = 0;
    virtual AlertEnd alert(const AlertQuestion& question) = 0;
    // A save panel for JSON files proposing `fileName`; none when cancelled.
    virtual std::optional<std::filesystem::path> saveJsonFile(const std::string& fileName) = 0;
    // An open panel for one or more JSON files; empty when cancelled.
    virtual std::vector<std::filesystem::path> openJsonFiles() = 0;
    // An open panel for one movie or picture, starting in `folder`; none when
    // cancelled.
    virtual std::optional<std::filesystem::path> openMediaFile(const std::string& message, const std::string& prompt,
                                                               const std::filesystem::path& folder) {
        (void)message;
        (void)prompt;
        (void)folder;
        return std::nullopt;
    }
    virtual void beep() = 0;
};

}  // namespace nimbalo
