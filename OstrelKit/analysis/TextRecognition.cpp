#include "OstrelKit/analysis/TextRecognition.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <QLoggingCategory>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ostrel::TextRecognition {

namespace {

constexpr int kScreenDpi = 144;

Q_LOGGING_CATEGORY(textReadingLog, "com.quillane.kestrune.text")

struct ReadingState {
    std::mutex lock;
    bool allowed = true;
    bool failedHere = false;  // the accurate level failed once; never cleared
    Recogniser recogniser;
};

ReadingState& readingState() {
    static ReadingState s;
    return s;
}

// Tesseract's engines are used by one thread at a time; starting one reads
// the model, so engines are kept for the next read, of any thread. Their words
// come from Tesseract's process-wide word lists, which go with the process's
// statics: the shelf is made after the first engine has started (so after
// those lists) and therefore goes before them, waiting for engines still
// reading and letting every engine go. One handed back after that (a read
// started during the process's end) is left to the process.
constinit std::mutex shelfLock;  // guards the four below and the shelf
constinit bool shelfMade = false;
constinit bool shelfGone = false;
constinit int lentEngines = 0;  // engines out for a read, counted as they are asked for

class Shelf {
public:
    // Under shelfLock, first from a read that started an engine.
    static Shelf& shared() {
        static Shelf shelf;
        return shelf;
    }
    Shelf() { shelfMade = true; }
    ~Shelf() {
        std::unique_lock guard(shelfLock);
        back_.wait(guard, [] { return lentEngines == 0; });
        shelfGone = true;
        for (auto& level : kept_) level.clear();
    }
    std::vector<std::unique_ptr<tesseract::TessBaseAPI>>& kept(int level) { return kept_[level]; }
    void handedBack() { back_.notify_all(); }

private:
    std::vector<std::unique_ptr<tesseract::TessBaseAPI>> kept_[2];
    std::condition_variable back_;
};

// An engine lent for one read; back on the shelf as it goes.
class Lent {
public:
    explicit Lent(bool withWordLists) : level_(withWordLists ? 1 : 0) {
        std::lock_guard guard(shelfLock);
        ++lentEngines;
        if (!shelfMade || shelfGone) return;
        auto& kept = Shelf::shared().kept(level_);
        if (kept.empty()) return;
        api_ = std::move(kept.back());
        kept.pop_back();
    }
    ~Lent() {
        std::lock_guard guard(shelfLock);
        --lentEngines;
        if (shelfGone) {
            (void)api_.release();  // Tesseract's lists may be gone: nothing of it is freed now
            return;
        }
        if (api_) Shelf::shared().kept(level_).push_back(std::move(api_));
        if (shelfMade) Shelf::shared().handedBack();
    }
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;

    // The engine, started with the word lists set for its level.
    Result<tesseract::TessBaseAPI*, ExportError> engine() {
        if (api_) return api_.get();
        auto made = std::make_unique<tesseract::TessBaseAPI>();
        const std::vector<std::string> names{"load_system_dawg", "load_freq_dawg"};
        const std::vector<std::string> values(names.size(), level_ == 1 ? "1" : "0");
        if (made->Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false) != 0)
            return fail(ExportError::reader("cannot start text recognition: the English model is not installed"));
        made->SetPageSegMode(tesseract::PSM_SPARSE_TEXT);
        api_ = std::move(made);
        return api_.get();
    }

private:
    int level_;
    std::unique_ptr<tesseract::TessBaseAPI> api_;
};

// Grey levels of a BGRA picture, halved on each side when `half`.
std::vector<uint8_t> grey(const VideoFrame& picture, bool half, int& width, int& height) {
    const int step = half ? 2 : 1;
    width = std::max(1, picture.width() / step);
    height = std::max(1, picture.height() / step);
    std::vector<uint8_t> out(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0, count = 0;
            for (int dy = 0; dy < step && y * step + dy < picture.height(); ++dy) {
                const uint8_t* row = picture.row(y * step + dy);
                for (int dx = 0; dx < step && x * step + dx < picture.width(); ++dx) {
                    const uint8_t* p = row + 4 * (x * step + dx);
                    sum += (29 * p[0] + 150 * p[1] + 77 * p[2]) >> 8;
                    ++count;
                }
            }
            out[size_t(y) * size_t(width) + size_t(x)] = uint8_t(count ? sum / count : 255);
        }
    }
    return out;
}

Box unite(const Box& a, const Box& b) {
    const float x = std::min(a[0], b[0]), y = std::min(a[1], b[1]);
    return {x, y, std::max(a[0] + a[2], b[0] + b[2]) - x, std::max(a[1] + a[3], b[1] + b[3]) - y};
}

}  // namespace

size_t utf16Length(const std::string& text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        const auto c = uint8_t(text[i]);
        const size_t bytes = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

std::optional<Box> Line::boxOf(size_t from, size_t length) const {
    std::optional<Box> out;
    for (const Symbol& s : symbols) {
        if (s.from + s.length <= from || s.from >= from + length) continue;
        out = out ? unite(*out, s.box) : s.box;
    }
    return out;
}

Result<std::vector<Line>, ExportError> recognize(const VideoFrame& picture, bool accurate) {
    if (picture.width() <= 0 || picture.height() <= 0) return std::vector<Line>{};
    Lent lent(accurate);
    auto api = lent.engine();
    if (!api) return fail(api.error());
    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = grey(picture, !accurate, width, height);
    tesseract::TessBaseAPI& ocr = **api;
    ocr.SetImage(pixels.data(), width, height, 1, width);
    // Screens carry no resolution; a told one keeps Tesseract from guessing
    // (and saying so on standard error for every picture).
    ocr.SetSourceResolution(kScreenDpi);
    if (ocr.Recognize(nullptr) != 0) {
        ocr.Clear();
        return fail(ExportError::reader("text recognition failed on the picture"));
    }
    std::vector<Line> out;
    std::unique_ptr<tesseract::ResultIterator> it(ocr.GetIterator());
    const float w = float(width), h = float(height);
    if (it) {
        do {
            std::unique_ptr<char[]> symbol(it->GetUTF8Text(tesseract::RIL_SYMBOL));
            if (!symbol || !*symbol.get()) continue;
            if (it->IsAtBeginningOf(tesseract::RIL_TEXTLINE) || out.empty()) out.emplace_back();
            Line& line = out.back();
            if (it->IsAtBeginningOf(tesseract::RIL_WORD) && !line.text.empty()) line.text += ' ';
            int left = 0, top = 0, right = 0, bottom = 0;
            it->BoundingBox(tesseract::RIL_SYMBOL, &left, &top, &right, &bottom);
            const std::string text = symbol.get();
            const Box box{float(left) / w, float(top) / h, float(right - left) / w, float(bottom - top) / h};
            line.symbols.push_back({utf16Length(line.text), utf16Length(text), box});
            line.box = line.symbols.size() == 1 ? box : unite(line.box, box);
            line.text += text;
        } while (it->Next(tesseract::RIL_SYMBOL));
    }
    ocr.Clear();
    std::erase_if(out, [](const Line& l) { return l.symbols.empty(); });
    return out;
}

void allowAccurate(bool allowed) {
    std::lock_guard guard(readingState().lock);
    readingState().allowed = allowed;
}

bool accurateIsAllowed() {
    std::lock_guard guard(readingState().lock);
    return readingState().allowed;
}

void setRecogniser(Recogniser recogniser) {
    std::lock_guard guard(readingState().lock);
    readingState().recogniser = std::move(recogniser);
}

void resetForTesting() {
    std::lock_guard guard(readingState().lock);
    readingState().allowed = true;
    readingState().failedHere = false;
}

Result<std::vector<Line>, ExportError> level(const VideoFrame& picture, bool accurate) {
    Recogniser fake;
    {
        std::lock_guard guard(readingState().lock);
        fake = readingState().recogniser;
    }
    return fake ? fake(picture, accurate) : recognize(picture, accurate);
}

Result<std::vector<Line>, ExportError> lines(const VideoFrame& picture) {
    bool accurateFirst = false;
    {
        // Taken together once: a change while this read runs counts from the next.
        std::lock_guard guard(readingState().lock);
        accurateFirst = readingState().allowed && !readingState().failedHere;
    }
    std::optional<ExportError> failure;
    bool readOnce = false;
    for (const bool accurate : {true, false}) {
        if (accurate && !accurateFirst) continue;
        auto read = level(picture, accurate);
        if (read.ok()) {
            if (!read->empty()) return read;
            readOnce = true;
            continue;
        }
        const ExportError& error = read.error();
        qCCritical(textReadingLog, "reading text (%s) failed: %s", accurate ? "accurate" : "fast",
                   (error.message.empty() ? error.description() : error.message).c_str());
        if (accurate) {
            std::lock_guard guard(readingState().lock);
            readingState().failedHere = true;
        }
        failure = error;
    }
    if (readOnce || !failure) return std::vector<Line>{};
    return fail(*failure);
}

}  // namespace ostrel::TextRecognition
