#include "OstrelKit/timeline/CaptionSRT.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "OstrelKit/platform/TextUnits.h"

namespace ostrel::CaptionSRT {

namespace {


std::string normalisedLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string_view> split(std::string_view text, std::string_view sep) {
    std::vector<std::string_view> out;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(sep, from);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + sep.size();
    }
}

std::string_view trimSpacesAndTabs(std::string_view s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// A whole piece read as a decimal number. Infinite and not-a-number spellings
// (and numbers out of range) read as non-finite so the caller refuses the time.
std::optional<double> decimal(std::string_view s) {
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (end != s.data() + s.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) return HUGE_VAL;
    if (ec != std::errc()) return std::nullopt;
    return v;
}

// Even spread of the words over the cue, from the times as read.
std::vector<CaptionWord> spreadWords(const std::vector<std::string>& texts, double start, double end) {
    std::vector<CaptionWord> words;
    const double n = static_cast<double>(texts.size());
    const double d = std::fmax(end - start, 0.1);
    for (size_t k = 0; k < texts.size(); ++k) {
        const double kk = static_cast<double>(k);
        const double s = start + (d * kk) / n;
        const double e = std::fmax(s + 0.04, start + (d * (kk + 1)) / n);
        words.push_back({texts[k], s, e});
    }
    return words;
}

std::optional<CaptionCue> readBlock(std::string_view block) {
    std::vector<std::string_view> lines;
    for (std::string_view line : split(block, "\n")) {
        line = trimSpacesAndTabs(line);
        if (!line.empty()) lines.push_back(line);
    }
    size_t timeLine = 0;
    while (timeLine < lines.size() && lines[timeLine].find("-->") == std::string_view::npos) ++timeLine;
    if (timeLine == lines.size()) return std::nullopt;

    const auto sides = split(lines[timeLine], "-->");
    const auto start = parseTimestamp(sides[0]);
    const auto end = parseTimestamp(sides[1]);
    if (!start || !end) return std::nullopt;

    std::string joined;
    for (size_t i = timeLine + 1; i < lines.size(); ++i) {
        if (i > timeLine + 1) joined += '\n';
        joined += lines[i];
    }
    std::string text = TextUnits::trimmed(stripTags(joined));
    if (text.empty()) return std::nullopt;
    auto words = spreadWords(TextUnits::words(text), *start, *end);
    return CaptionCue::make(Uuid::random(), *start, *end, std::move(text), std::move(words));
}

std::vector<CaptionCue> sortedByStart(std::vector<CaptionCue> cues) {
    std::stable_sort(cues.begin(), cues.end(),
                     [](const CaptionCue& a, const CaptionCue& b) { return a.start < b.start; });
    return cues;
}

// Cue text as it can stand in an SRT block: an empty line would end the block
// and lose what follows, so line ends are unified and empty lines dropped.
std::string blockText(std::string_view text) {
    // Named, so the pieces that point into it outlive the loop.
    const std::string normal = normalisedLineEnds(text);
    std::string out;
    for (std::string_view line : split(normal, "\n")) {
        if (line.empty()) continue;
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

bool endsSentence(const std::string& word) {
    const char last = word.empty() ? '\0' : word.back();
    return last == '.' || last == '!' || last == '?';
}

}  // namespace

std::string stripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            out += text[i++];
            continue;
        }
        const size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            // No tag can close after this point.
            out.append(text.substr(i));
            break;
        }
        if (close == i + 1) {
            out += text[i++];  // "<>" holds no tag
            continue;
        }
        i = close + 1;
    }
    return out;
}

std::optional<double> parseTimestamp(std::string_view piece) {
    piece = trimSpacesAndTabs(piece);
    piece = piece.substr(0, piece.find(' '));
    std::string text(piece);
    std::replace(text.begin(), text.end(), ',', '.');

    std::vector<double> numbers;
    for (std::string_view part : split(text, ":")) {
        if (part.empty()) continue;
        if (auto n = decimal(part)) numbers.push_back(*n);
    }
    double seconds = 0;
    if (numbers.size() == 2)
        seconds = numbers[0] * 60 + numbers[1];
    else if (numbers.size() == 3)
        seconds = numbers[0] * 3600 + numbers[1] * 60 + numbers[2];
    else
        return std::nullopt;
    if (!std::isfinite(seconds) || std::fabs(seconds) > maxSeconds) return std::nullopt;
    return seconds;
}

std::string formatTimestamp(double seconds) {
    double t = std::fmax(seconds, 0.0);  // NaN gives 0
    t = std::fmin(t, maxSeconds);
    const int64_t ms = std::llround(t * 1000);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld,%03lld", static_cast<long long>(ms / 3'600'000),
                  static_cast<long long>((ms % 3'600'000) / 60'000),
                  static_cast<long long>((ms % 60'000) / 1000), static_cast<long long>(ms % 1000));
    return buf;
}

std::vector<CaptionCue> parse(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::string normal = normalisedLineEnds(text);
    std::vector<CaptionCue> cues;
    for (std::string_view block : split(normal, "\n\n"))
        if (auto cue = readBlock(block)) cues.push_back(std::move(*cue));
    return sortedByStart(std::move(cues));
}

std::string format(const std::vector<CaptionCue>& cues) {
    if (cues.empty()) return {};
    std::string out;
    size_t number = 0;
    for (const CaptionCue& cue : sortedByStart(cues)) {
        if (number > 0) out += "\n\n";
        out += std::to_string(++number);
        out += '\n';
        out += formatTimestamp(cue.start) + " --> " + formatTimestamp(cue.end) + '\n';
        out += blockText(cue.text);
    }
    out += '\n';
    return out;
}

std::vector<CaptionCue> groupWords(const std::vector<CaptionWord>& words, int64_t maxWords,
                                   double maxGap, int64_t maxChars) {
    const size_t limit = static_cast<size_t>(std::clamp<int64_t>(maxWords, 1, 12));
    std::vector<CaptionCue> cues;
    std::vector<CaptionWord> group;
    int64_t chars = 0;

    auto close = [&] {
        const CaptionWord& first = group.front();
        const double start = std::fmax(first.start, 0.0);
        const double end = std::fmax(std::fmax(group.back().end, first.start + 0.2), start + 0.1);
        std::string text;
        for (const CaptionWord& w : group) {
            if (!text.empty()) text += ' ';
            text += w.text;
        }
        CaptionCue cue;
        cue.start = start;
        cue.end = end;
        cue.text = std::move(text);
        cue.words = std::move(group);
        cues.push_back(std::move(cue));
        group.clear();
        chars = 0;
    };

    for (const CaptionWord& word : words) {
        // A word without finite times has no place in a cue.
        if (!std::isfinite(word.start) || !std::isfinite(word.end)) continue;
        std::string text = TextUnits::trimmed(word.text);
        if (text.empty()) continue;
        const auto count = static_cast<int64_t>(TextUnits::characterCount(text));
        if (!group.empty()) {
            const CaptionWord& last = group.back();
            if (group.size() >= limit || word.start - last.end > maxGap || endsSentence(last.text) ||
                chars + count + 1 > maxChars)
                close();
        }
        chars += group.empty() ? count : count + 1;
        group.push_back({std::move(text), word.start, std::fmax(word.end, word.start + 0.04)});
    }
    if (!group.empty()) close();
    return cues;
}

}  // namespace ostrel::CaptionSRT
