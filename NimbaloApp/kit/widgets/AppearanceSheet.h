#pragma once
// A style sheet that follows the appearance: a sheet's palette() colours,
// and the text colours it leaves to the palette, are read once as the sheet
// is set, so a widget turned dark after its sheet was set would keep the
// light appearance's (dark titles on a dark face).
#include <QString>
#include <QWidget>

namespace nimbalo {

// Sets `sheet` as w's style sheet, and again whenever the application's palette changes.
void setAppearanceSheet(QWidget* w, const QString& sheet);

}  // namespace nimbalo
