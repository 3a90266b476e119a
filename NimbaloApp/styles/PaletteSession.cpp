#include "NimbaloApp/styles/PaletteSession.h"

#include <QString>
#include <algorithm>
#include <string_view>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/KeyMap.h"

namespace nimbalo {

namespace {

// The palette's field gives its text as a note on this key, whatever row is highlighted.
constexpr std::string_view kGiveNoteKey = "\u2318\u21A9";

}  // namespace

namespace PaletteSearch {

namespace {

std::string lowered(const std::string& text) { return QString::fromStdString(text).toLower().toStdString(); }

// Split at " " alone: a tab or line break stays inside a word.
std::vector<std::string> spaceSeparated(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

std::vector<std::string> words(const std::string& query) { return spaceSeparated(lowered(query)); }

std::vector<PaletteCommand> matching(std::vector<PaletteCommand> candidates, const std::string& query) {
    const auto wanted = words(query);
    if (wanted.empty()) return candidates;
    std::vector<std::pair<int, PaletteCommand>> ranked;
    for (auto& c : candidates) {
        const std::string haystack = lowered(c.title + " " + c.group + (c.words.empty() ? "" : " " + c.words));
        const bool all = std::all_of(wanted.begin(), wanted.end(),
                                     [&](const std::string& w) { return haystack.find(w) != std::string::npos; });
        if (!all) continue;
        const int rank = lowered(c.title).starts_with(wanted.front()) ? 0 : 1;
        ranked.emplace_back(rank, std::move(c));
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PaletteCommand> out;
    out.reserve(ranked.size());
    for (auto& [rank, c] : ranked) out.push_back(std::move(c));
    return out;
}

}  // namespace PaletteSearch

PaletteSession::PaletteSession(Features& window, NotesPort& notes, PaletteHooks hooks)
    : window_(window), notes_(notes), hooks_(std::move(hooks)) {}

bool PaletteSession::recording() const {
    const auto& footage = window_.model.footage();
    return footage && footage->first();
}

void PaletteSession::setQuery(const std::string& text) {
    if (text == query_) return;
    query_ = text;
    highlighted_ = 0;
}

std::vector<PaletteCommand> PaletteSession::results() const {
    std::vector<PaletteCommand> candidates;
    if (recording() && !notes_.unavailable()) {
        // The View menu's note command under the palette's own group text.
        Features* f = &window_;
        const Command& note = Commands::get(CommandId::giveNote);
        candidates.push_back({noteEntryTitle, "Say what to change, in the Notes tab", "text.bubble.fill", KeyMap::text(note.shortcut),
                              true, [f, &note] { note.run(*f, CommandCall{}); }, CommandId::giveNote});
    }
    for (auto& c : paletteCommands(window_, hooks_))
        if (c.enabled) candidates.push_back(std::move(c));
    return PaletteSearch::matching(std::move(candidates), query_);
}

std::optional<PaletteCommand> PaletteSession::note() const {
    const auto first = query_.find_first_not_of(" \t");
    if (first == std::string::npos || !recording()) return std::nullopt;
    const std::string text = query_.substr(first, query_.find_last_not_of(" \t") - first + 1);
    // Words as the search counts them, but before lowercasing.
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t end = std::min(text.find(' ', i), text.size());
        if (end > i) ++count;
        i = end + 1;
    }
    if (count < 2) return std::nullopt;
    if (notes_.working()) return PaletteCommand{stillWorking, "", "text.bubble.fill", KeyMap::text(kGiveNoteKey), false, {}};
    const std::string about = notes_.hasSpot()                  ? "about what you pointed at"
                              : selectionInWords(window_) ? "about the selection"
                                                          : "at the playhead";
    Features* f = &window_;
    NotesPort* notes = &notes_;
    return PaletteCommand{"Give this note: \u201C" + text + "\u201D", about, "text.bubble.fill", KeyMap::text(kGiveNoteKey), true,
                          [f, notes, text] { notes->give(text, *f); }};
}

std::vector<PaletteCommand> PaletteSession::shown() const {
    auto rows = results();
    if (auto n = note()) rows.push_back(std::move(*n));
    return rows;
}

std::string PaletteSession::searchSymbol() const {
    return note() && results().empty() ? "text.bubble" : "magnifyingglass";
}

std::string PaletteSession::placeholder() const {
    return recording() ? "Search actions, or tell Trevanta what to change" : "Search actions";
}

std::string PaletteSession::emptyText() const { return "No actions match \u201C" + query_ + "\u201D"; }

void PaletteSession::down() {
    const int last = std::max(0, static_cast<int>(shown().size()) - 1);
    highlighted_ = std::min(highlighted_ + 1, last);
}

void PaletteSession::up() { highlighted_ = std::max(highlighted_ - 1, 0); }

void PaletteSession::submit() {
    auto rows = shown();
    if (highlighted_ < 0 || highlighted_ >= static_cast<int>(rows.size())) return;
    PaletteCommand& row = rows[static_cast<size_t>(highlighted_)];
    if (!row.enabled) return;
    runAfterClosing(std::move(row.run));
}

bool PaletteSession::giveNote() {
    auto n = note();
    if (!n || !n->enabled) return false;
    runAfterClosing(std::move(n->run));
    return true;
}

void PaletteSession::close() {
    query_.clear();
    highlighted_ = 0;
    window_.model.window().setShowCommands(false);
}

void PaletteSession::runAfterClosing(std::function<void()> action) {
    close();
    if (action) window_.model.later(0, std::move(action));
}

}  // namespace nimbalo
