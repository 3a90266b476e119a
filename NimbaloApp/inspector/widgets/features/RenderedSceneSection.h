#pragma once
// The scene page's "Rendered Scene" section: the photographed rooms as
// picture tiles ("None" first), downloading an offered one when it is picked
// and using it once it is installed; while a scene is in use, its screen
// brightness and, with several screens, which one plays the recording.
// Hidden while no scene is listed or set.
#include <QWidget>

#include <memory>
#include <string>

#include "NimbaloApp/inspector/features/RenderedSceneRules.h"
#include "NimbaloApp/kit/Watches.h"

namespace nimbalo {

class InspectorSection;
class InspectorTiles;
class ReduceMotion;

class RenderedSceneSection : public QWidget {
public:
    RenderedSceneSection(AppModel& model, renderedscene::Library library, ReduceMotion* reduceMotion = nullptr,
                         QWidget* parent = nullptr);
    ~RenderedSceneSection() override;

    renderedscene::Section& state() { return state_; }
    InspectorSection* section() const { return section_; }
    InspectorTiles* tiles() const { return tiles_; }
    // The "Recording On" picker and the "Screen Brightness" control; null while absent.
    QWidget* screenPicker() const;
    QWidget* brightness() const;
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppModel& model_;
    renderedscene::Section state_;
    InspectorSection* section_;
    QWidget* content_ = nullptr;
    InspectorTiles* tiles_ = nullptr;
    std::string builtKey_;
    bool built_ = false;
    Watches watches_;

    std::string shapeKey() const;
    void build();
};

}  // namespace nimbalo
