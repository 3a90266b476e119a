#pragma once
// A titled row for an engine colour: chips for white, black and each colour
// picked from the video, then a colour well for any other. A chip is marked
// while the chosen colour lies within 0.03 of it (summed over the channels),
// so two close chips can both be marked. The palette is read afresh at each
// refresh, so new colours from the video appear.
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "NimbaloApp/model/Binding.h"
#include "OstrelBindings/Rgb.h"

class QHBoxLayout;

namespace nimbalo {

class ColorPanelLink;
class ColorWell;
class SwatchChip;

class SwatchRow : public QWidget {
public:
    using Palette = std::function<std::vector<ostrel::Rgb>()>;

    // `palette` answers the preview's picked colours; without a link the well
    // uses the shared one.
    SwatchRow(const QString& title, const QString& spoken, Binding<ostrel::Rgb> selection, Palette palette,
              ColorPanelLink* link = nullptr, QWidget* parent = nullptr);

    size_t count() const { return chips_.size(); }
    SwatchChip* chip(size_t i) const { return chips_.at(i); }
    ColorWell* well() const { return well_; }
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuildChips(const std::vector<ostrel::Rgb>& colours);

    QString spoken_;
    Binding<ostrel::Rgb> selection_;
    Palette palette_;
    QHBoxLayout* line_;
    std::vector<ostrel::Rgb> shown_;
    std::vector<SwatchChip*> chips_;
    ColorWell* well_;
    std::shared_ptr<void> watch_;
};

}  // namespace nimbalo
