#include "OstrelKit/simulator/SimulatorHandsLines.h"

#include <algorithm>
#include <variant>

#include <QByteArray>
#include <QString>
#include <QTextBoundaryFinder>

#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/platform/TextUnits.h"
#include "base/Num.h"

namespace ostrel::SimulatorHandsLines {

namespace {

std::string linesPoint(double x, double y, bool inner) {
    x = base::num::clamp(x, 0.0, 1.0);
    y = base::num::clamp(y, 0.0, 1.0);
    // The inner screen of the foldable is addressed turned.
    if (inner) {
        const double turnedX = y;
        y = 1 - x;
        x = turnedX;
    }
    return NumText::fixed(x, 4) + " " + NumText::fixed(y, 4);
}

bool linesTypeable(std::string_view c) {
    static constexpr std::string_view punctuation = "-=[];,./_+{}|:~<>?!@#$%^&*()\\'`\"";
    if (c.size() != 1) return false;
    const char b = c[0];
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == ' ' || b == '\n' ||
           b == '\t' || punctuation.find(b) != std::string_view::npos;
}

}  // namespace

namespace {

// Where a search for `pattern` may start when the first `from` bytes were
// searched in vain: a match may still begin just before them.
size_t linesResume(size_t from, size_t pattern) { return from >= pattern ? from - pattern + 1 : 0; }

}  // namespace

std::optional<size_t> hears(std::string_view heard, std::string_view line, size_t from) {
    const std::string withFeed = std::string(line) + "\n";
    if (const size_t at = heard.find(withFeed, linesResume(from, withFeed.size())); at != std::string_view::npos)
        return at + withFeed.size();
    // Its line feed may still be coming.
    if (heard.ends_with(line)) return std::nullopt;
    const std::string withSpace = std::string(line) + " ";
    if (const size_t at = heard.find(withSpace, linesResume(from, withSpace.size())); at != std::string_view::npos)
        return at + withSpace.size();
    return std::nullopt;
}

std::optional<std::string> untypeable(std::string_view text) {
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    qsizetype start = 0;
    while (start < s.size()) {
        qsizetype end = finder.toNextBoundary();
        if (end < 0) end = s.size();
        const std::string c = s.mid(start, end - start).toStdString();
        if (!linesTypeable(c)) return c;
        start = end;
    }
    return std::nullopt;
}

std::string gestureLine(const SimulatorGesture& gesture, const SimulatorScreen& screen) {
    const std::string& s = screen.unique;
    if (const auto* tap = std::get_if<SimulatorGesture::Tap>(&gesture.motion))
        return "tap " + s + " " + linesPoint(tap->x, tap->y, screen.inner);
    if (const auto* hold = std::get_if<SimulatorGesture::Hold>(&gesture.motion))
        return "hold " + s + " " + linesPoint(hold->x, hold->y, screen.inner) + " " + NumText::fixed(hold->seconds, 3);
    const auto& swipe = std::get<SimulatorGesture::Swipe>(gesture.motion);
    return "swipe " + s + " " + linesPoint(swipe.x1, swipe.y1, screen.inner) + " " +
           linesPoint(swipe.x2, swipe.y2, screen.inner) + " " + NumText::fixed(swipe.seconds, 3) +
           (swipe.flick ? " flick" : "");
}

double typingPause(double apart) { return base::num::clamp(apart, 0.01, 1.0); }

std::optional<std::string> typingLine(std::string_view text, double apart) {
    if (text.empty() || untypeable(text)) return std::nullopt;
    const QByteArray base64 = QByteArray(text.data(), qsizetype(text.size())).toBase64();
    return "type " + base64.toStdString() + " " + NumText::fixed(typingPause(apart), 3);
}

std::optional<std::string> keyLine(std::string_view name) {
    if (std::find(keys.begin(), keys.end(), name) == keys.end()) return std::nullopt;
    return "key " + std::string(name);
}

bool fitsOneLine(std::string_view line) {
    return !line.empty() && line.size() <= longestLine && line.find_first_of("\r\n") == std::string_view::npos;
}

std::optional<TreeReply> treeReply(std::string_view heard, size_t from) {
    static constexpr std::string_view okEnd = "ok tree\n", errorEnd = "error tree\n";
    size_t end = heard.find(okEnd, linesResume(from, okEnd.size()));
    size_t endSize = okEnd.size();
    if (end == std::string_view::npos) {
        end = heard.find(errorEnd, linesResume(from, errorEnd.size()));
        endSize = errorEnd.size();
    }
    if (end == std::string_view::npos) return std::nullopt;
    TreeReply reply;
    reply.cut = end + endSize;
    const std::string_view before = heard.substr(0, end);
    if (const size_t at = before.rfind("\ntree "); at != std::string_view::npos) {
        std::string_view json = before.substr(at + 6);
        while (!json.empty() && (json.front() == '\n' || json.front() == '\r')) json.remove_prefix(1);
        while (!json.empty() && (json.back() == '\n' || json.back() == '\r')) json.remove_suffix(1);
        reply.json = std::string(json);
    }
    return reply;
}

void Heard::add(std::string_view line) {
    // Room for the line and a line feed before it, which the oldest kept line starts with.
    if (line.size() + 2 > cap_) return;
    const size_t need = text_.size() + line.size() + 1;
    if (need > cap_) {
        // Whole lines go, from the oldest, down to half the cap at once (so a
        // flood moves what is kept seldom); what stays starts at a line feed.
        const size_t keep = std::max(cap_ / 2, line.size() + 2);
        const size_t at = text_.find('\n', need - keep);
        cutFront(at == std::string::npos ? text_.size() : at);
    }
    text_ += line;
    text_ += '\n';
}

void Heard::reset(std::string_view start) {
    text_.assign(start);
    lookedFor_.clear();
    looked_ = 0;
}

void Heard::cutFront(size_t count) {
    text_.erase(0, count);
    looked_ = looked_ > count ? looked_ - count : 0;
}

bool Heard::take(std::string_view line) {
    const size_t from = lookedFor_ == line ? looked_ : 0;
    if (const std::optional<size_t> cut = hears(text_, line, from)) {
        cutFront(*cut);
        lookedFor_.clear();
        looked_ = 0;
        return true;
    }
    lookedFor_.assign(line);
    // A line at the very end may yet be followed by a space: looked at again then.
    looked_ = text_.ends_with(line) ? from : text_.size();
    return false;
}

std::optional<TreeReply> Heard::takeTree() {
    // No awaited line holds a line feed, so this never stands for one.
    static constexpr std::string_view treeLook = "tree\n";
    const size_t from = lookedFor_ == treeLook ? looked_ : 0;
    std::optional<TreeReply> reply = treeReply(text_, from);
    if (reply) {
        cutFront(reply->cut);
        lookedFor_.clear();
        looked_ = 0;
    } else {
        lookedFor_.assign(treeLook);
        looked_ = text_.size();
    }
    return reply;
}

}  // namespace ostrel::SimulatorHandsLines
