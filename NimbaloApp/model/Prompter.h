#pragma once
// The one way a window asks its user something: alerts with an ordered row
// of buttons, the naming prompt, and the open, save and folder panels. The
// editor answers with dialogs, tests from a script (tests/support/FakePrompter.h).
// Interface thread only. The synchronous calls answer before they return;
// the awaited asks (and `ask`) may answer later, from the event loop, so
// their callers need no nested one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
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
    media,         // ClipEdits::clipTypes(): recordings and screenshots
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
    // The index of the button pressed; none when the alert ended otherwise.
    virtual std::optional<size_t> alert(const AlertQuestion& question) = 0;
    // A text field holding the suggestion and, when asked, a checkbox.
    virtual NameAnswer askName(const NameQuestion& question) = 0;
    // The files chosen; empty when cancelled.
    virtual std::vector<std::filesystem::path> open(const OpenPanel& panel) = 0;
    // None unless confirmed.
    virtual std::optional<std::filesystem::path> save(const SavePanel& panel) = 0;
    // One folder (folders may be created), starting in `start`, with `message`
    // (none when empty) over the panel.
    virtual FolderAnswer chooseFolder(const std::filesystem::path& start, const std::string& message) = 0;

    // The same alert, answered through `answer` (exactly once, perhaps before
    // this returns). By default the synchronous alert answers at once.
    virtual void ask(const AlertQuestion& question, std::function<void(std::optional<size_t>)> answer) {
        answer(alert(question));
    }

    // The awaited asks: each ends once the user has answered, and a cancel of
    // `token` ends the wait. By default the synchronous forms answer at once.
    virtual ostrel::Task<std::optional<size_t>> alerted(AlertQuestion question, ostrel::CancelToken token);
    virtual ostrel::Task<NameAnswer> named(NameQuestion question, ostrel::CancelToken token);
    virtual ostrel::Task<std::vector<std::filesystem::path>> opened(OpenPanel panel, ostrel::CancelToken token);
    virtual ostrel::Task<std::optional<std::filesystem::path>> saved(SavePanel panel, ostrel::CancelToken token);
    virtual ostrel::Task<FolderAnswer> folderChosen(std::filesystem::path start, std::string message,
                                                    ostrel::CancelToken token);
    // An awaited open panel for at most one file.
    ostrel::Task<std::optional<std::filesystem::path>> openedOne(OpenPanel panel, ostrel::CancelToken token);

    // The one-button alert of a failure; nothing waits for it to be dismissed.
    void tell(const std::string& message, const std::string& informative) {
        ask(AlertQuestion{message, informative, {"OK"}}, [](std::optional<size_t>) {});
    }
    // An open panel for at most one file.
    std::optional<std::filesystem::path> openOne(OpenPanel panel) {
        panel.several = false;
        auto files = open(panel);
        if (files.empty()) return std::nullopt;
        return files.front();
    }
};

}  // namespace nimbalo
