#include "OstrelKit/analysis/PrivacyScan.h"

#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "OstrelKit/media/FootageAsset.h"
#include "OstrelKit/media/MediaInput.h"
#include "OstrelKit/media/ScaledFrames.h"

namespace ostrel::PrivacyScan {

namespace {

constexpr double kStep = 1.0 / 3;
constexpr double kLead = 1.0 / 6;
constexpr double kJoinWithin = 0.5;
constexpr float kSameRow = 0.15f;
constexpr float kSamePlace = 0.6f;
constexpr int kLargestFrame = 1800;

enum class Trim { nothing, end, bothEnds };

struct Pattern {
    std::string label;
    std::unique_ptr<icu::RegexPattern> regex;
    std::function<bool(const icu::UnicodeString&)> check;
    Trim trims = Trim::nothing;
};

bool mixesCases(const icu::UnicodeString& s) {
    bool upper = false, lower = false, digit = false;
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
        const UChar32 c = s.char32At(i);
        upper = upper || u_isupper(c), lower = lower || u_islower(c), digit = digit || u_isdigit(c);
    }
    return upper && lower && digit;
}

std::string utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

size_t digitsIn(const icu::UnicodeString& s) {
    size_t n = 0;
    for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) n += u_isdigit(s.char32At(i)) ? 1 : 0;
    return n;
}

// Built once; the compiled patterns are shared read-only, each search
// making its own matcher.
const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> list = [] {
        std::vector<Pattern> out;
        const auto add = [&](std::string label, const char* expression, bool ignoreCase,
                             std::function<bool(const icu::UnicodeString&)> check, Trim trims) {
            UErrorCode status = U_ZERO_ERROR;
            UParseError where{};
            std::unique_ptr<icu::RegexPattern> regex(icu::RegexPattern::compile(
                icu::UnicodeString::fromUTF8(expression), ignoreCase ? UREGEX_CASE_INSENSITIVE : 0, where, status));
            if (U_SUCCESS(status)) out.push_back({std::move(label), std::move(regex), std::move(check), trims});
        };
        add("Key",
            R"(\b(?:sk|pk|rk)[ _](?:live|test)[ _][A-Z0-9 ]{8,}|\bAKIA[A-Z0-9]{16}\b|\bgh[pousr][ _][A-Z0-9]{20,}|\bxox[baprs]-[A-Z0-9\-]{10,})",
            true, {}, Trim::nothing);
        add("Key", R"(\b[A-Za-z0-9_\-]{16,}\b)", false, mixesCases, Trim::nothing);
        add("Email", R"([A-Z0-9._%+\-]+@[A-Z0-9.\-]+\.[A-Z]{2,})", true, {}, Trim::nothing);
        add("IBAN", R"(\b[A-Z]{2}\d{2}(?: ?[A-Z0-9]{4}){2,7}(?: ?[A-Z0-9]{1,3})?\b)", false,
            [](const icu::UnicodeString& s) { return isIBAN(utf8(s)); }, Trim::end);
        add("Card", R"(\b\d(?:[ \-]?\d){12,18}\b)", true,
            [](const icu::UnicodeString& s) { return isCardNumber(utf8(s)); }, Trim::bothEnds);
        add("Phone", R"(\+?\(?\d[\d\s().\-]{6,}\d)", true,
            [](const icu::UnicodeString& s) {
                const size_t n = digitsIn(s);
                return n >= 8 && n <= 15;
            },
            Trim::nothing);
        return out;
    }();
    return list;
}

struct Range {
    int32_t from = 0;
    int32_t length = 0;
};

// Shorter ranges made by dropping whole words (runs between spaces and
// hyphens) from the end, or from either end; longest first.
std::vector<Range> candidates(Range match, const icu::UnicodeString& text, Trim trims) {
    if (trims == Trim::nothing) return {match};
    std::vector<Range> words;
    for (int32_t i = match.from; i < match.from + match.length;) {
        while (i < match.from + match.length && (text[i] == u' ' || text[i] == u'-')) ++i;
        const int32_t start = i;
        while (i < match.from + match.length && text[i] != u' ' && text[i] != u'-') ++i;
        if (i > start) words.push_back({start, i - start});
    }
    if (words.size() < 2) return {match};
    const size_t n = words.size();
    std::vector<Range> out;
    const auto window = [&](size_t first, size_t last) {
        out.push_back({words[first].from, words[last].from + words[last].length - words[first].from});
    };
    for (size_t d = 0; d < n; ++d) {
        if (trims == Trim::end) {
            window(0, n - 1 - d);
        } else {
            for (size_t k = 0; k <= d; ++k) window(k, n - 1 - (d - k));
        }
    }
    return out;
}

Rect4 hitRect(const TextRecognition::Box& box) {
    const float padX = 0.3f * box[3], padY = 0.35f * box[3];
    return {box[0] - padX, box[1] - padY, box[2] + 2 * padX, box[3] + 2 * padY};
}

std::vector<float> rectOf(const Rect4& r) { return {r[0], r[1], r[2], r[3]}; }
Rect4 rect4(const std::vector<float>& r) { return r.size() >= 4 ? Rect4{r[0], r[1], r[2], r[3]} : Rect4{}; }

// Where a hit at t goes: onto the censor of the same text near it, as a
// bridge and a new censor when it moved, or as a new censor.
void fold(std::vector<Censor>& out, double t, const Hit& hit) {
    Censor* found = nullptr;
    for (auto it = out.rbegin(); it != out.rend(); ++it) {
        const Rect4 r = rect4(it->rect);
        const bool across = std::max(r[0], hit.rect[0]) < std::min(r[0] + r[2], hit.rect[0] + hit.rect[2]);
        if (it->label == hit.label && std::abs(it->end - t) < kJoinWithin && across &&
            std::abs(r[1] - hit.rect[1]) < kSameRow) {
            found = &*it;
            break;
        }
    }
    const auto make = [&](const Rect4& rect, double start, double end) {
        Censor c;
        c.rect = rectOf(rect);
        c.start = start, c.end = end, c.label = hit.label;
        return c;
    };
    if (!found) {
        out.push_back(make(hit.rect, std::max(t - kLead, 0.0), t + kStep));
    } else if (iou(rect4(found->rect), hit.rect) > kSamePlace) {
        found->end = t + kStep;
        found->rect = rectOf(unite(rect4(found->rect), hit.rect));
    } else {
        const double s = found->end - kStep;
        found->end = s + 0.01;
        const Rect4 both = unite(rect4(found->rect), hit.rect);
        out.push_back(make(both, s, t + 0.01));
        out.push_back(make(hit.rect, std::max(t, 0.0), t + kStep));
    }
}

Result<std::vector<Hit>, ExportError> findIn(const VideoFrame& picture) {
    auto lines = TextRecognition::lines(picture);
    if (!lines) return fail(lines.error());
    return find(*lines);
}

}  // namespace

bool isIBAN(const std::string& text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    icu::UnicodeString kept;
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1))
        if (!u_isUWhiteSpace(u.char32At(i))) kept.append(u.char32At(i));
    const int32_t n = kept.countChar32();
    if (n < 15 || n > 34 || kept.length() != n) return false;
    const icu::UnicodeString moved = icu::UnicodeString(kept, 4) + icu::UnicodeString(kept, 0, 4);
    int r = 0;
    for (int32_t i = 0; i < moved.length(); ++i) {
        const char16_t c = moved[i];
        if (c >= u'0' && c <= u'9') {
            r = (r * 10 + (c - u'0')) % 97;
        } else if (c >= u'A' && c <= u'Z') {
            r = (r * 100 + (c - 55)) % 97;
        } else {
            return false;
        }
    }
    return r == 1;
}

bool isCardNumber(const std::string& text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    std::vector<int> digits;
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        const int32_t v = u_charDigitValue(u.char32At(i));
        if (v >= 0) digits.push_back(v);
    }
    if (digits.size() < 13 || digits.size() > 19) return false;
    int sum = 0;
    for (size_t k = 0; k < digits.size(); ++k) {
        int d = digits[digits.size() - 1 - k];
        if (k % 2 == 1) d = d * 2 > 9 ? d * 2 - 9 : d * 2;
        sum += d;
    }
    return sum % 10 == 0;
}

std::vector<TextHit> privateText(const std::string& line) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(line);
    std::vector<Range> claimed;
    std::vector<TextHit> out;
    for (const Pattern& p : patterns()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexMatcher> m(p.regex->matcher(text, status));
        if (U_FAILURE(status)) continue;
        while (m->find(status) && U_SUCCESS(status)) {
            const Range match{m->start(status), m->end(status) - m->start(status)};
            const bool taken = std::any_of(claimed.begin(), claimed.end(), [&](const Range& c) {
                return match.from < c.from + c.length && c.from < match.from + match.length;
            });
            if (taken) continue;
            for (const Range& r : candidates(match, text, p.trims)) {
                if (p.check && !p.check(icu::UnicodeString(text, r.from, r.length))) continue;
                claimed.push_back(r);
                out.push_back({p.label, size_t(r.from), size_t(r.length)});
                break;
            }
        }
    }
    return out;
}

std::vector<Hit> find(const std::vector<TextRecognition::Line>& lines) {
    std::vector<Hit> out;
    for (const auto& line : lines)
        for (const TextHit& h : privateText(line.text))
            if (auto box = line.boxOf(h.from, h.length)) out.push_back({h.label, hitRect(*box)});
    return out;
}

float iou(const Rect4& a, const Rect4& b) {
    const float w = std::max(0.0f, std::min(a[0] + a[2], b[0] + b[2]) - std::max(a[0], b[0]));
    const float h = std::max(0.0f, std::min(a[1] + a[3], b[1] + b[3]) - std::max(a[1], b[1]));
    const float overlap = w * h;
    const float all = a[2] * a[3] + b[2] * b[3] - overlap;
    return all > 0 ? overlap / all : 0;
}

Rect4 unite(const Rect4& a, const Rect4& b) {
    const float x = std::min(a[0], b[0]), y = std::min(a[1], b[1]);
    return {x, y, std::max(a[0] + a[2], b[0] + b[2]) - x, std::max(a[1] + a[3], b[1] + b[3]) - y};
}

Result<std::vector<Censor>, ExportError> sample(double duration, const HitsAt& hitsAt, const Progress& progress,
                                                const std::atomic<bool>* cancel) {
    std::vector<Censor> out;
    if (!(duration > 0)) return out;
    for (int k = 0;; ++k) {
        const double t = k * kStep;
        if (!(duration > t)) break;
        if (cancel && *cancel) return fail(ExportError::cancelled());
        auto hits = hitsAt(t);
        if (!hits) return fail(hits.error());
        if (*hits)
            for (const Hit& h : **hits) fold(out, t, h);
        if (progress) progress(std::min(t / duration, 1.0));
    }
    return out;
}

Result<std::vector<Censor>, ExportError> scan(const Footage& footage, const Progress& progress,
                                              const std::atomic<bool>* cancel) {
    if (footage.clips.size() == 1 && MediaInput::isImage(footage.clips.front().url)) {
        auto picture = MediaInput::loadImage(footage.clips.front().url);
        if (!picture) return fail(picture.error());
        auto hits = findIn(**picture);
        if (!hits) return fail(hits.error());
        std::vector<Censor> out;
        for (const Hit& h : *hits) {
            Censor c;
            c.rect = rectOf(h.rect), c.label = h.label, c.wholeVideo = true;
            out.push_back(std::move(c));
        }
        return out;
    }
    auto joined = asset(footage);
    if (!joined) return fail(joined.error());
    if (joined->video.empty()) return fail(ExportError::noVideoTrack());
    UprightFrames frames(*joined, kLargestFrame);
    return sample(
        joined->duration(),
        [&](double t) -> Result<std::optional<std::vector<Hit>>, ExportError> {
            auto frame = frames.at(t);
            if (!frame || !*frame) return std::optional<std::vector<Hit>>{};
            auto hits = findIn(**frame);
            if (!hits) return fail(hits.error());
            return std::optional<std::vector<Hit>>{std::move(*hits)};
        },
        progress, cancel);
}

Result<std::vector<Censor>, ExportError> scan(const std::filesystem::path& file, const Progress& progress,
                                              const std::atomic<bool>* cancel) {
    return scan(Footage{{FootageClip{file, 0, 0}}}, progress, cancel);
}

}  // namespace ostrel::PrivacyScan
