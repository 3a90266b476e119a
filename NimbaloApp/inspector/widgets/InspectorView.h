#pragma once
// The inspector panel of a project window: the tab bar, the shown tab's page
// in a vertical scroll area, and the footer while a recording is loaded.
// It keeps nothing of its own: the tab, the selection and the footage live
// in the window's model, and every change of what it reads lays the panel
// out again. A new page identity (another item, another tab) makes the page
// anew at the top; the same identity keeps the page and its scroll position.
#include <QWidget>

#include <memory>
#include <optional>

#include "NimbaloApp/inspector/InspectorPanelState.h"
#include "NimbaloApp/inspector/widgets/PanelMakers.h"
#include "NimbaloApp/kit/Watches.h"
#include "OstrelKit/platform/Uuid.h"

namespace ostrel {
class PreviewQuery;
}

class QScrollArea;
class QVBoxLayout;

namespace nimbalo {

struct Features;
class InspectorFooter;
class InspectorTabBar;
class ItemPage;
class ReduceMotion;

class InspectorView : public QWidget {
public:
    // `makers`: the window's rows of other folders, handed to the pages.
    InspectorView(Features& window, const ostrel::PreviewQuery* preview, ReduceMotion* reduceMotion = nullptr,
                  QWidget* parent = nullptr, PanelMakers makers = {});

    const InspectorPanelState& state() const { return state_; }
    InspectorTabBar* tabBar() const { return tabBar_; }
    QScrollArea* pageArea() const { return scroll_; }
    // The page in the scroll area now.
    QWidget* page() const { return page_; }
    // None on the notes tab and without a recording.
    InspectorFooter* footer() const { return footer_; }
    // The note composer's place on the notes tab; none elsewhere.
    QWidget* composer() const { return composer_; }

    // A note is being worked on (the window's note session tells).
    void setWorking(bool working);
    // Lays the panel out for the model as it is now; a panel out of sight
    // in a shown window (the other mode's) does so when it next shows.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Features& window_;
    const ostrel::PreviewQuery* preview_ = nullptr;
    ReduceMotion* reduceMotion_;
    PanelMakers makers_;
    bool working_ = false;
    InspectorPanelState state_;
    bool built_ = false;
    bool stale_ = false;  // the model changed while the panel was out of sight
    QVBoxLayout* column_;
    InspectorTabBar* tabBar_;
    QScrollArea* scroll_;
    QWidget* page_ = nullptr;
    InspectorFooter* footer_ = nullptr;
    QWidget* composer_ = nullptr;
    Watches watches_;

    void buildPage();
    void placeFooter();
    void scrollToNote(const ostrel::Uuid& id);
};

}  // namespace nimbalo
