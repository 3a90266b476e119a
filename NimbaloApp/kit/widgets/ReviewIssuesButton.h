#pragma once
// A button that lists what an automatic review left to check: "3 to check"
// in the toolbar's banner, or a label of the caller's. The list opens under
// it; choosing a row closes the list, runs the caller's onShow, then takes
// the editor to the issue (Modes::show).
#include <QFrame>
#include <QToolButton>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/analysis/ReviewInput.h"

namespace nimbalo {

struct Features;

class ReviewIssuesButton final : public QToolButton {
public:
    ReviewIssuesButton(Features& window, std::vector<ostrel::ReviewIssue> issues,
                       std::optional<std::string> label = std::nullopt, std::function<void()> onShow = {},
                       QWidget* parent = nullptr);

    const std::vector<ostrel::ReviewIssue>& issues() const { return issues_; }
    bool isOpen() const;
    // The list; null until first opened.
    QFrame* list() const { return list_; }
    // Chooses the row of the issue at `index`, as a click on it does.
    void choose(size_t index);

private:
    Features& window_;
    std::vector<ostrel::ReviewIssue> issues_;
    std::function<void()> onShow_;
    QFrame* list_ = nullptr;

    void toggle();
    void buildList();
};

}  // namespace nimbalo
