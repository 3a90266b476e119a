#pragma once
// The rows of a title's Transform section: layering, place, position,
// rotation, then the covered-title and zoomed-screen warnings while the
// model reports them (asked afresh at every refresh).
#include <QWidget>

#include <optional>

#include "NimbaloApp/editing/selection/SelectionEdits.h"
#include "NimbaloApp/inspector/TitleFields.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/Title.h"

class QVBoxLayout;

namespace nimbalo {

struct Features;
class CoveredTitleWarning;
class IconField;
class InspectorSegmented;
class PositionControl;
class TitleOverScreenWarning;

class TitleTransformRows : public QWidget {
public:
    TitleTransformRows(Features& window, Binding<ostrel::Title> title, QWidget* parent = nullptr);

    // "top", "middle", "bottom" and "custom" over x and y.
    static Binding<TitlePlace> placeBinding(Binding<ostrel::Title> title);

    InspectorSegmented* layering() const { return layering_; }
    InspectorSegmented* place() const { return place_; }
    PositionControl* position() const { return position_; }
    IconField* rotation() const { return rotation_; }
    CoveredTitleWarning* coveredWarning() const { return covered_; }
    TitleOverScreenWarning* overScreenWarning() const { return overScreen_; }
    // Asks the model for the warnings again; the pad follows the output shape.
    void refresh();

private:
    void buildPosition();

    Features& window_;
    Binding<ostrel::Title> title_;
    QVBoxLayout* rows_;
    InspectorSegmented* layering_;
    InspectorSegmented* place_;
    PositionControl* position_ = nullptr;
    double padAspect_ = 0;
    IconField* rotation_;
    QVBoxLayout* warnings_;
    CoveredTitleWarning* covered_ = nullptr;
    std::optional<SelectionEdits::CoveredBand> coveredBand_;
    TitleOverScreenWarning* overScreen_ = nullptr;
    std::optional<double> overScreenAt_;
    double overScreenLead_ = 0;
};

}  // namespace nimbalo
