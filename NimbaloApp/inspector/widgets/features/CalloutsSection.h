#pragma once
// The tap effects' "Callouts" section: labels every tap at once (busy while
// it works), lists a row per callout, and offers to remove them all from
// two on.
#include <QWidget>

#include <vector>

#include "NimbaloApp/inspector/widgets/ItemPageKit.h"

class QAbstractButton;
class QProgressBar;

namespace nimbalo {

struct Features;
class CalloutRow;
class InspectorPillButton;
class InspectorSection;

class CalloutsSection : public QWidget {
public:
    explicit CalloutsSection(Features& window, QWidget* parent = nullptr);
    InspectorSection* section() const { return section_; }
    InspectorPillButton* labelAll() const { return labelAll_; }
    QProgressBar* busy() const { return busy_; }
    const std::vector<CalloutRow*>& rows() const { return rows_; }
    QAbstractButton* removeAll() const { return removeAll_; }
    bool working() const;
    void refresh();

private:
    void rebuildRows();

    Features& window_;
    InspectorSection* section_;
    InspectorPillButton* labelAll_;
    QWidget* labelAllText_;
    QProgressBar* busy_;
    QWidget* list_;
    std::vector<CalloutRow*> rows_;
    std::string rowsKey_;
    QAbstractButton* removeAll_;
    PageWatches watches_;
};

}  // namespace nimbalo
