#pragma once
// What the command palette does, apart from drawing: the search and its
// ranking, the note row that hands a typed instruction on, the highlighted
// row and the arrow keys, and running a row after the palette has closed.
// The lists are built again on every read, so the model's changes show at
// once. Interface thread only.
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/palette/NotesPort.h"
#include "NimbaloApp/editing/palette/PaletteCommand.h"

namespace nimbalo {

struct Features;

namespace PaletteSearch {

// The query lowercased and split at spaces only; runs of spaces make no words.
std::vector<std::string> words(const std::string& query);
// The rows that hold every word in their title and group, titles beginning
// with the first word first, table order kept otherwise. No words: all of them.
std::vector<PaletteCommand> matching(std::vector<PaletteCommand> candidates, const std::string& query);

}  // namespace PaletteSearch

class PaletteSession {
public:
    PaletteSession(Features& window, NotesPort& notes, PaletteHooks hooks = {});

    static constexpr const char* noteEntryTitle = "Give a Note\u2026";
    static constexpr const char* stillWorking = "Trevanta is still on the last note";

    const std::string& query() const { return query_; }
    // Any change of the text puts the highlight back on the first row.
    void setQuery(const std::string& text);
    int highlighted() const { return highlighted_; }
    void setHighlighted(int index) { highlighted_ = index; }

    // The enabled commands that match, "Give a Note…" in front of them when
    // notes can run on this recording.
    std::vector<PaletteCommand> results() const;
    // The row that hands the query on as a note, from two words up.
    std::optional<PaletteCommand> note() const;
    // The results, then the note row: what the rows, the highlight and the keys refer to.
    std::vector<PaletteCommand> shown() const;

    // The search row's icon, placeholder, and the text when nothing is listed.
    std::string searchSymbol() const;
    std::string placeholder() const;
    std::string emptyText() const;

    void down();
    void up();
    // Return: closes and runs the highlighted row on a later turn; nothing
    // (the palette open) past the end of the list or on a disabled row.
    void submit();
    // Command-Return: the note row, like Return on it. False when there is
    // no enabled note row, so the key goes on to the field.
    bool giveNote();
    // Empties the query and takes the palette off the window.
    void close();

private:
    Features& window_;
    NotesPort& notes_;
    PaletteHooks hooks_;
    std::string query_;
    int highlighted_ = 0;

    bool recording() const;
    void runAfterClosing(std::function<void()> action);
};

}  // namespace nimbalo
