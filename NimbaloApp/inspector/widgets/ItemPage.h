#pragma once
// The item tab's page: the one inspector of what is selected, or the video
// page when nothing is (or the selection no longer resolves). It keeps no
// state; it chooses again on every refresh and makes the inspector anew only
// when the choice changed. Inspectors still to come stand as named
// placeholders given what the page hands them.
#include <QWidget>

#include <memory>

#include "NimbaloApp/inspector/InspectorPanelState.h"
#include "NimbaloApp/inspector/widgets/PanelMakers.h"

namespace ostrel {
class PreviewQuery;
}

class QVBoxLayout;

namespace nimbalo {

struct Features;

class ItemPage : public QWidget {
public:
    ItemPage(Features& window, const PanelMakers& makers, const ostrel::PreviewQuery* preview, QWidget* parent = nullptr);

    const ItemPageChoice& choice() const { return choice_; }
    // The inspector shown now; none when the chosen one could not be given its binding.
    QWidget* inspector() const { return inspector_; }
    void refresh();

    // What a choice's placeholder says it was handed.
    static QString givenText(const ItemPageChoice& choice);

private:
    // The chosen inspector; none when it could not be given its binding.
    QWidget* make();

    Features& window_;
    PanelMakers makers_;
    const ostrel::PreviewQuery* preview_ = nullptr;
    QVBoxLayout* column_;
    ItemPageChoice choice_;
    QWidget* inspector_ = nullptr;
    bool built_ = false;
};

}  // namespace nimbalo
