#pragma once
// The title presets as a list of plain rows, the title's role ticked. A
// click applies the role to the bound title (one write); the list stays
// open and the tick follows the title wherever it changes.
#include <QWidget>

#include <memory>
#include <vector>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/Title.h"

class QAbstractButton;

namespace nimbalo {

class TitlePresetList : public QWidget {
public:
    explicit TitlePresetList(Binding<ostrel::Title> title, QWidget* parent = nullptr);
    size_t count() const { return rows_.size(); }
    QAbstractButton* row(size_t i) const { return rows_.at(i); }
    // The ticked row's name; empty when the title has no role.
    QString ticked() const;
    void refresh();

private:
    Binding<ostrel::Title> title_;
    std::vector<QAbstractButton*> rows_;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
