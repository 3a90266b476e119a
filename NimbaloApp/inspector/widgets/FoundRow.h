#pragma once
// One kind of private text the privacy scan blurred: its symbol, its plural
// name, how many places, and a button that stops blurring every place of
// that kind in one step.
#include <QAbstractButton>
#include <QWidget>

#include <string>

namespace nimbalo {

struct Features;
class SymbolGlyph;
class RowLabel;

class FoundRow : public QWidget {
public:
    FoundRow(Features& window, const std::string& label, int count, QWidget* parent = nullptr);
    SymbolGlyph* icon() const { return icon_; }
    RowLabel* name() const { return name_; }
    RowLabel* count() const { return count_; }
    QAbstractButton* removeButton() const { return remove_; }

private:
    SymbolGlyph* icon_;
    RowLabel* name_;
    RowLabel* count_;
    QAbstractButton* remove_;
};

}  // namespace nimbalo
