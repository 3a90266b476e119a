#include "NimbaloApp/notes/NoteViews.h"

#include <algorithm>

#include "NimbaloApp/editing/FormatTime.h"
#include "OstrelKit/platform/TextUnits.h"

namespace nimbalo::notes {

const CutNote* workingNote(const NoteSession::Notes& notes) {
    for (const auto& n : notes)
        if (n.state == NoteState::working) return &n;
    return nullptr;
}

std::optional<Chip> chip(const NoteSession::Notes& notes) {
    const CutNote* n = workingNote(notes);
    if (!n) return std::nullopt;
    return Chip{n->id, n->status + "\u2026", "\u201c" + n->text + "\u201d"};
}

std::string moment(double time, double trimStart) { return formatTime(std::max(0.0, time - trimStart)); }

std::optional<std::string> toGive(const std::string& text, bool working) {
    std::string trimmed = ostrel::TextUnits::trimmed(text);
    if (trimmed.empty() || working) return std::nullopt;
    return trimmed;
}

Composer composer(const ComposerInput& in) {
    Composer c;
    if (in.unavailable) {
        c.setup = in.unavailable;
        return c;
    }
    c.working = in.notes && workingNote(*in.notes);
    c.placeholder = c.working ? "Working on it\u2026" : "What should change here?";
    c.pointing = in.hasSpot;
    c.pointEnabled = in.hasSpot || !c.working;
    c.canGive = toGive(in.text, c.working).has_value();
    c.chip = in.selection;
    if (in.selection) c.chipTip = "\u201cThis\u201d in your note means " + *in.selection;
    c.moment = moment(in.time, in.trimStart);
    return c;
}

Setup setup(bool claudeFound, const std::string& why) {
    Setup s;
    s.missing = !claudeFound;
    if (s.missing) {
        s.heading = "Notes run on Claude Code";
        s.body = {
            "Trevanta hands your notes to Claude Code on this Mac, signed in as you: no key to paste, and "
            "nothing leaves through Trevanta.",
            "1. Install Claude Code.\n2. Open Terminal, run `claude` once and sign in.\n3. Come back and check "
            "again."};
        s.action = "Get Claude Code";
    } else {
        s.heading = "Notes are switched off";
        s.body = {why};
        s.action = "Open Settings";
    }
    return s;
}

bool madeChange(const CutNote& note) {
    return note.historyAfter.value_or(note.historyBefore) - note.historyBefore >= 1;
}

namespace {

void statusIcon(const CutNote& note, Entry& e) {
    switch (note.state) {
    case NoteState::working: e.spinner = true; return;
    case NoteState::done:
        if (note.question) {
            e.icon = "questionmark.circle.fill";
            e.iconTone = Tone::accent;
        } else if (note.undone) {
            e.icon = "arrow.uturn.backward.circle";
            e.iconTone = Tone::secondary;
        } else {
            e.icon = "checkmark.circle.fill";
            e.iconTone = Tone::green;
        }
        return;
    case NoteState::failed:
        e.icon = "exclamationmark.triangle.fill";
        e.iconTone = Tone::yellow;
        return;
    case NoteState::stopped:
        e.icon = "stop.circle";
        e.iconTone = Tone::secondary;
        return;
    }
}

}  // namespace

Entry entry(const CutNote& note, const EntryInput& in) {
    Entry e;
    const bool working = note.state == NoteState::working;
    const bool asked = note.question.has_value();
    e.moment = "at " + formatTime(note.at);
    e.tint = in.showing == note.id ? 0.3 : 0.2;
    statusIcon(note, e);
    if (note.undone && note.takes.empty())
        e.status = "Taken back.";
    else
        e.status = note.status + (working ? "\u2026" : "");
    e.statusSecondary = note.undone && !asked;
    if (note.state == NoteState::done) e.choices = note.choices;
    e.choicesEnabled = !in.busy && in.newest;
    if (!working) {
        if (note.before) e.cells.push_back(Cell{"Before", false, "How it was", std::nullopt, *note.before});
        for (size_t i = 0; i < note.takes.size(); ++i) {
            const auto& t = note.takes[i];
            if (!t.image) continue;
            const std::string label = note.takes.size() < 2 ? "After" : "Take " + std::to_string(i + 1);
            e.cells.push_back(Cell{label, note.take == i, t.status, i, *t.image});
        }
    }
    if (!working && !asked) {
        e.undo = madeChange(note) && !note.undone;
        if (!note.fromFile) {
            e.another = note.state == NoteState::done && !note.takes.empty();
            e.tryAgain = note.state == NoteState::failed || note.state == NoteState::stopped;
        }
    }
    e.runsEnabled = !in.busy;
    e.removable = !working;
    return e;
}

bool leavingClears(const std::optional<NotePeek>& peek, const QImage& cell) {
    return peek && peek->image.cacheKey() == cell.cacheKey();
}

NotePins::Ink NotePins::color(const CutNote& note, const std::optional<ostrel::Uuid>& showing) {
    if (note.undone) return {Tone::secondary, 0.6};
    switch (note.state) {
    case NoteState::working: return {Tone::accent, 1};
    case NoteState::failed: return {Tone::yellow, 1};
    case NoteState::stopped: return {Tone::secondary, 1};
    case NoteState::done: break;
    }
    if (showing == note.id) return {Tone::accent, 1};
    return {Tone::primary, 0.75};
}

const char* NotePins::symbol(const CutNote& note) {
    return note.state == NoteState::working ? "ellipsis.bubble.fill" : "text.bubble.fill";
}

bool NotePins::ringed(const CutNote& note) { return note.state == NoteState::working; }

std::string NotePins::tooltip(const CutNote& note) {
    return "\u201c" + note.text + "\u201d" + (note.undone ? " (taken back)" : "");
}

double NotePins::left(double pin, double trimStart, double duration, double width) {
    if (!(duration > 0)) return 9;
    const double x = width * pin / duration;
    const double t = width * trimStart / duration;
    return std::max(x - kWidth / 2, t + 9);
}

Marker marker(const NoteSpot& spot, double width, double height) {
    return Marker{spot.preview.x * width - Marker::kSize / 2, spot.preview.y * height - Marker::kSize / 2};
}

std::optional<NoteSpot> spotAt(double x, double y, double width, double height,
                               const std::optional<std::pair<double, double>>& screen) {
    if (!screen || !(width > 0) || !(height > 0)) return std::nullopt;
    return NoteSpot{ostrel::Point{screen->first, screen->second}, ostrel::Point{x / width, y / height}};
}

}  // namespace nimbalo::notes
