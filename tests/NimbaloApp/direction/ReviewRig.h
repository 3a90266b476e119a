#pragma once
// A window whose preview is trimmed to 2...12 s of a 20 s recording, with
// fixed title boxes, plain pictures and device outlines the test gives, and
// a way to run the review's tasks to their end.
#include <cstring>
#include <memory>
#include <optional>

#include "../model/ModelTestKit.h"
#include "support/FixedTitleMeasure.h"

namespace nimbalo::test {

// A picture of one grey level, as the preview reads one.
inline ostrel::PreviewPicture plainPicture(uint8_t level, int side = 24) {
    auto frame = ostrel::VideoFrame::make(side, side);
    for (int y = 0; y < side; ++y) {
        uint8_t* row = frame->row(y);
        for (int x = 0; x < side; ++x) {
            row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = level;
            row[4 * x + 3] = 255;
        }
    }
    return frame;
}

inline ostrel::Title wordsAt(std::string text, double start, double duration) {
    ostrel::Title t;
    t.text = std::move(text);
    t.start = start;
    t.duration = duration;
    t.x = 0.5f;
    t.y = 0.5f;
    t.color = {1, 1, 1};
    return t;
}

struct ReviewRig : ModelRig {
    explicit ReviewRig(bool withFootage = true) : ModelRig(withFootage) {
        preview->trimStartValue = 2;
        preview->trimEndValue = 12;
        preview->durationValue = 20;
        m().setSourceDuration(20);
        f().review.measures.titles = std::make_shared<fakes::FixedTitleMeasure>();
        // The output frame shows the recording one to one.
        preview->toScreen = [](double, float x, float y) { return std::optional<ostrel::Point>(ostrel::Point{x, y}); };
    }
    ProjectReview& review() { return f().review; }

    template <class T>
    T finish(ostrel::Task<T> task) {
        std::optional<T> out;
        auto body = [](ostrel::Task<T> t, std::optional<T>* o) -> ostrel::Task<> { *o = co_await std::move(t); };
        m().tasks().keep(body(std::move(task), &out));
        return out.value();
    }
    std::vector<ostrel::ReviewIssue> full(ProjectReview::Shapes shapes = std::nullopt) {
        return finish(review().fullReview(std::move(shapes)));
    }
};

}  // namespace nimbalo::test
