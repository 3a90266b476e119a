#pragma once
// The platform bands over the stage, in red with their labels; it takes no
// clicks and is not an accessibility element.
#include <QWidget>

#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo {

class SafeZonesOverlay final : public QWidget {
public:
    explicit SafeZonesOverlay(QWidget* parent = nullptr);
    void setAspect(ostrel::OutputAspect aspect);
    ostrel::OutputAspect aspect() const { return aspect_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ostrel::OutputAspect aspect_ = ostrel::OutputAspect::landscape;
};

}  // namespace nimbalo
