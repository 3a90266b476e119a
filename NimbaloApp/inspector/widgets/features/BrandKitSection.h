#pragma once
// The canvas page's "Brand Kit" section: the application's one kit (name,
// logo, colours, typeface, corner logo), saved at every change and heard
// from every window, and the button that puts this video in it.
#include <QWidget>
#include <memory>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/project/BrandKit.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace nimbalo {

struct Features;
class ColorPanelLink;
class FontPicker;
class InspectorColorRow;
class InspectorPillButton;
class InspectorSection;
class InspectorToggleRow;
class ReduceMotion;

class BrandKitSection : public QWidget {
public:
    // `colours`: the colour panel the wells use; none: the shared one.
    BrandKitSection(Features& window, ReduceMotion* reduceMotion, QWidget* parent = nullptr,
                    ColorPanelLink* colours = nullptr);
    InspectorSection* section() const { return section_; }
    QLineEdit* name() const { return name_; }
    QPushButton* chooseLogo() const { return choose_; }
    QLabel* logoName() const { return logoName_; }
    QToolButton* removeLogo() const { return remove_; }
    InspectorColorRow* primary() const { return primary_; }
    InspectorColorRow* accent() const { return accent_; }
    FontPicker* font() const { return font_; }
    InspectorToggleRow* corner() const { return corner_; }
    InspectorPillButton* apply() const { return apply_; }
    void refresh();

private:
    Features& window_;
    Binding<ostrel::BrandKit> kit_;
    InspectorSection* section_;
    QLineEdit* name_;
    QPushButton* choose_;
    QWidget* logoRow_;
    QLabel* logoName_;
    QToolButton* remove_;
    InspectorColorRow* primary_;
    InspectorColorRow* accent_;
    FontPicker* font_;
    InspectorToggleRow* corner_;
    InspectorPillButton* apply_;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
