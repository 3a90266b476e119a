#include "OstrelKit/analysis/ScreenTitles.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "OstrelKit/analysis/TextRecognition.h"

namespace ostrel::RecordingAnalysis {

namespace {

constexpr size_t kHeadingLeast = 2;
constexpr size_t kProminentLeast = 3;
constexpr float kStatusBarTop = 0.045f;
constexpr float kHeadingAbove = 0.35f;
constexpr double kDescenderDivisor = 1.28;
constexpr double kSizeSpread = 0.2;
constexpr double kReach = 0.9;
constexpr size_t kMostHeadingLines = 3;
constexpr size_t kMostWords = 6;

std::string trimmed(const std::string& text) {
    const auto a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return text.substr(a, text.find_last_not_of(" \t") - a + 1);
}

bool hasLetter(const std::string& text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1))
        if (u_isalpha(u.char32At(i))) return true;
    return false;
}

bool ignoredAtTop(const TextLine& line, bool portrait) { return portrait && !(line.rect[1] > kStatusBarTop); }

// Largest text first; then higher up; then earlier.
const TextLine& best(const std::vector<TextLine>& lines) {
    size_t pick = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        const double s = size(lines[i]), p = size(lines[pick]);
        if (s > p || (s == p && lines[i].rect[1] < lines[pick].rect[1])) pick = i;
    }
    return lines[pick];
}

void readingOrder(std::vector<TextLine>& lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const TextLine& a, const TextLine& b) {
        if (a.rect[1] != b.rect[1]) return a.rect[1] < b.rect[1];
        return a.rect[0] < b.rect[0];
    });
}

std::vector<TextLine> linesOf(const VideoFrame& picture) {
    auto read = TextRecognition::lines(picture);
    std::vector<TextLine> out;
    if (!read) return out;
    for (const auto& l : *read) out.push_back({l.box, l.text});
    return out;
}

}  // namespace

size_t characters(const std::string& text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) return size_t(u.countChar32());
    it->setText(u);
    size_t count = 0;
    for (int32_t at = it->next(); at != icu::BreakIterator::DONE; at = it->next()) ++count;
    return count;
}

bool wordy(const std::string& text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    size_t kept = 0, letters = 0;
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        const UChar32 c = u.char32At(i);
        if (u_isUWhiteSpace(c)) continue;
        ++kept;
        if (u_isalpha(c)) ++letters;
    }
    return kept < 2 * letters;
}

double size(const TextLine& line) {
    const bool descends = line.text.find_first_of("gjpqy,;") != std::string::npos;
    return double(line.rect[3]) / (descends ? kDescenderDivisor : 1.0);
}

Block joined(const TextLine& seed, const std::vector<TextLine>& lines) {
    const double h = seed.rect[3], s = size(seed);
    std::vector<TextLine> block{seed};
    float left = seed.rect[0], top = seed.rect[1], right = seed.rect[0] + seed.rect[2],
          bottom = seed.rect[1] + seed.rect[3];
    for (bool grew = true; grew;) {
        grew = false;
        for (const TextLine& l : lines) {
            if (std::find(block.begin(), block.end(), l) != block.end()) continue;
            const float lRight = l.rect[0] + l.rect[2], lBottom = l.rect[1] + l.rect[3];
            const bool across = l.rect[0] < right && lRight > left;
            const bool alike = std::abs(size(l) - s) < kSizeSpread * s;
            const bool near = l.rect[1] < bottom + kReach * h && lBottom > top - kReach * h;
            if (!across || !alike || !near) continue;
            block.push_back(l);
            left = std::min(left, l.rect[0]), top = std::min(top, l.rect[1]);
            right = std::max(right, lRight), bottom = std::max(bottom, lBottom);
            grew = true;
        }
    }
    if (block.size() > kMostHeadingLines) return {seed.rect, seed.text, {seed.text}};
    readingOrder(block);
    Block out{{left, top, right - left, bottom - top}, {}, {}};
    for (const TextLine& l : block) {
        if (!out.text.empty()) out.text += ' ';
        out.text += l.text;
        out.parts.push_back(l.text);
    }
    return out;
}

Heading heading(const std::vector<TextLine>& recognised, bool portrait) {
    std::vector<TextLine> lines;
    for (const TextLine& l : recognised) {
        TextLine t{l.rect, trimmed(l.text)};
        if (characters(t.text) >= kHeadingLeast && hasLetter(t.text)) lines.push_back(std::move(t));
    }
    std::vector<TextLine> candidates;
    for (const TextLine& l : lines)
        if (l.rect[1] < kHeadingAbove && !ignoredAtTop(l, portrait) && wordy(l.text)) candidates.push_back(l);
    Heading out;
    std::vector<std::string> parts;
    if (!candidates.empty()) {
        Block block = joined(best(candidates), lines);
        out.title = std::move(block.text);
        parts = std::move(block.parts);
    }
    std::vector<TextLine> words;
    for (const TextLine& l : lines)
        if (std::find(parts.begin(), parts.end(), l.text) == parts.end() && !ignoredAtTop(l, portrait))
            words.push_back(l);
    std::stable_sort(words.begin(), words.end(),
                     [](const TextLine& a, const TextLine& b) { return size(a) > size(b); });
    if (words.size() > kMostWords) words.resize(kMostWords);
    readingOrder(words);
    for (const TextLine& l : words) out.words.push_back(l.text);
    return out;
}

std::optional<std::string> prominent(const std::vector<TextLine>& recognised, bool portrait) {
    std::vector<TextLine> lines;
    for (const TextLine& l : recognised) {
        TextLine t{l.rect, trimmed(l.text)};
        if (characters(t.text) >= kProminentLeast && wordy(t.text) && !ignoredAtTop(t, portrait))
            lines.push_back(std::move(t));
    }
    if (lines.empty()) return std::nullopt;
    return joined(best(lines), lines).text;
}

Heading heading(const VideoFrame& picture) {
    return heading(linesOf(picture), picture.width() < picture.height());
}

std::optional<std::string> prominent(const VideoFrame& picture) {
    return prominent(linesOf(picture), picture.width() < picture.height());
}

}  // namespace ostrel::RecordingAnalysis
