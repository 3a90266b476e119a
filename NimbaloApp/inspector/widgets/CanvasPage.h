#pragma once
// The canvas tab's page, and every tab's while no recording is loaded: the
// Canvas section with the aspect ratio menu (four frames, a divider, the two
// App Store frames), then the background, cards, captions and brand-kit
// sections, which their own features fill.
#include <QWidget>

#include <memory>

namespace ostrel {
class PreviewQuery;
}

namespace nimbalo {

struct Features;
class InspectorPicker;
class InspectorSection;
class ReduceMotion;

class CanvasPage : public QWidget {
public:
    CanvasPage(Features& window, const ostrel::PreviewQuery* preview, ReduceMotion* reduceMotion, QWidget* parent = nullptr);

    InspectorPicker* aspectPicker() const { return aspect_; }

private:
    InspectorSection* canvas_;
    InspectorPicker* aspect_;
};

}  // namespace nimbalo
