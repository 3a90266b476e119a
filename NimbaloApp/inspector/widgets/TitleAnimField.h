#pragma once
// A stand-in for the styles' text-animation field until it lands: a menu of
// every text animation bound to one of the title's animations, reporting
// the entry under the pointer while the menu is open and nothing once it
// closes (the owner previews the report, never writes it).
#include <QWidget>

#include <functional>
#include <optional>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/records/InterfaceTypes.h"

namespace nimbalo {

class InspectorPicker;

class TitleAnimField : public QWidget {
public:
    using Report = std::function<void(std::optional<ostrel::TextAnim>)>;
    TitleAnimField(const QString& title, Binding<ostrel::TextAnim> anim, Report hovered, QWidget* parent = nullptr);
    InspectorPicker* picker() const { return picker_; }
    // What the pointer rests on in the open menu, as a report.
    void hover(int entry);
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InspectorPicker* picker_;
    Report hovered_;
    bool reporting_ = false;
};

}  // namespace nimbalo
