#pragma once
// The export review port answered by the test: each review waits until the
// test answers it (in any order), and polishes are counted.
#include <functional>
#include <vector>

#include "NimbaloApp/exporting/ExportReview.h"

namespace fakes {

class FakeExportReview final : public nimbalo::ExportReviewPort {
public:
    struct Asked {
        std::vector<ostrel::OutputAspect> shapes;
        std::function<void(std::vector<ostrel::ReviewIssue>)> answer;
    };
    std::vector<Asked> asked;  // every review, in the order asked
    bool polishable = true;
    int polishes = 0;
    std::function<void()> onPolish;

    ostrel::Task<std::vector<ostrel::ReviewIssue>> fullReview(std::vector<ostrel::OutputAspect> shapes,
                                                              ostrel::CancelToken token) override {
        auto start = [this, shapes](std::function<void(std::vector<ostrel::ReviewIssue>)> answer) {
            asked.push_back({shapes, std::move(answer)});
        };
        co_return co_await ostrel::answered<std::vector<ostrel::ReviewIssue>>(token, start);
    }
    bool canPolish() const override { return polishable; }
    void polishWholeVideo() override {
        ++polishes;
        if (onPolish) onPolish();
    }

    // Answers review `index` with `count` findings.
    void answer(size_t index, size_t count) {
        std::vector<ostrel::ReviewIssue> found(count);
        for (size_t i = 0; i < count; ++i) {
            found[i].start = double(i);
            found[i].end = double(i) + 1;
            found[i].message = "Finding " + std::to_string(i + 1);
        }
        asked.at(index).answer(std::move(found));
    }
};

}  // namespace fakes
