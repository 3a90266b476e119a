#pragma once
// The one way a window asks its user something: alerts with an ordered row
// of buttons, the naming prompt, and the open, save and folder panels. The
// editor answers with dialogs, tests from a script (tests/support/FakePrompter.h).
// Interface thread only. Every ask is a task that may end later, from the
// event loop: its caller awaits it and needs no nested loop.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

// An alert. The buttons show in this order, whatever roles a dialog toolkit
// would sort them by; the answer is the index of the one pressed.
struct AlertQuestion {
    std::string message{};
    std::string informative{};
    std::vector<std::string> buttons{};  // first is the default unless `cancelIsDefault`
    bool destructiveFirst = false;
    bool cancelIsDefault = false;
    // The button Escape presses; none: Escape ends the alert with no answer.
    std::optional<size_t> escape{};
    bool operator==(const AlertQuestion&) const = default;
};

struct NameQuestion {
    std::string title{};
    std::string message{};
    std::string suggestion{};
    std::optional<std::string> checkbox{};  // shown ticked at first
    bool operator==(const NameQuestion&) const = default;
};

struct NameAnswer {
    bool saved = false;  // "Save" rather than "Cancel"
    std::string text{};  // as typed, untrimmed
    bool checkboxTicked = false;
    bool operator==(const NameAnswer&) const = default;
};

// The kinds of file an open panel accepts.
enum class FileKinds : uint8_t {
    footageOrProject,  // movies, pictures and project documents
    movies,
    images,    // backgrounds and light panoramas
    picture,   // a picture for a title
    anyImage,  // any picture the system reads (logos, icons)
    json,
    audio,         // ItemEdits::audioTypes()
    media,         // recordings and screenshots
    mediaOrAudio,  // the one list, then the other
    captions,      // SRT and WebVTT caption files, then plain text
};

struct OpenPanel {
    FileKinds kinds = FileKinds::media;
    std::string message{};
    std::string prompt{};            // the confirming button; empty: the panel's own
    std::filesystem::path folder{};  // where it starts; empty: where it was last
    bool several = false;
    bool operator==(const OpenPanel&) const = default;
};

// The file type a save panel allows.
enum class SaveType : uint8_t { gif, png, quickTimeMovie, mpeg4Movie, json, project, srt };

struct SavePanel {
    SaveType type = SaveType::json;
    std::string name{};
    std::filesystem::path folder{};  // empty: where it was last
    bool operator==(const SavePanel&) const = default;
};

// A folder panel's end: `confirmed` false when cancelled, else the folder it
// gave, perhaps none.
struct FolderAnswer {
    bool confirmed = false;
    std::optional<std::filesystem::path> folder{};
    bool operator==(const FolderAnswer&) const = default;
};

class Prompter {
public:
    virtual ~Prompter() = default;

    // The asks: each ends once the user has answered, and a cancel of
    // `token` ends the wait at once (the question may stay on screen, its
    // answer reaching nobody); a token cancelled already asks nothing.
    // The index of the button pressed; none when the alert ended otherwise.
    ostrel::Task<std::optional<size_t>> alerted(AlertQuestion question, ostrel::CancelToken token);
    // A text field holding the suggestion and, when asked, a checkbox.
    ostrel::Task<NameAnswer> named(NameQuestion question, ostrel::CancelToken token);
    // The files chosen; empty when cancelled.
    ostrel::Task<std::vector<std::filesystem::path>> opened(OpenPanel panel, ostrel::CancelToken token);
    // An open panel for at most one file; none when cancelled.
    ostrel::Task<std::optional<std::filesystem::path>> openedOne(OpenPanel panel, ostrel::CancelToken token);
    // None unless confirmed.
    ostrel::Task<std::optional<std::filesystem::path>> saved(SavePanel panel, ostrel::CancelToken token);
    // One folder (folders may be created), starting in `start`, with `message`
    // (none when empty) over the panel.
    ostrel::Task<FolderAnswer> folderChosen(std::filesystem::path start, std::string message,
                                            ostrel::CancelToken token);

    // The one-button alert of a failure; nothing waits for it to be
    // dismissed, and the prompter's going ends the wait.
    void tell(const std::string& message, const std::string& informative);

protected:
    // Each puts its question to the user and ends with the answer, from the
    // event loop or at once; never in a loop of its own.
    virtual ostrel::Task<std::optional<size_t>> show(AlertQuestion question, ostrel::CancelToken token) = 0;
    virtual ostrel::Task<NameAnswer> show(NameQuestion question, ostrel::CancelToken token) = 0;
    virtual ostrel::Task<std::vector<std::filesystem::path>> show(OpenPanel panel, ostrel::CancelToken token) = 0;
    virtual ostrel::Task<std::optional<std::filesystem::path>> show(SavePanel panel, ostrel::CancelToken token) = 0;
    virtual ostrel::Task<FolderAnswer> showFolder(std::filesystem::path start, std::string message,
                                                  ostrel::CancelToken token) = 0;

private:
    // The alerts told: nobody awaits them but this scope.
    ostrel::TaskScope told_;
    ostrel::Task<> toldTask(AlertQuestion question);
};

}  // namespace nimbalo
