#pragma once
// The inspector's rows that other folders own (the keyframe editor, the frame
// picker, the rendered scenes, the placement presets, the styles' animation
// picker, the notes page and composer), made by the window's composition and handed down its pages. An
// empty maker leaves its stand-in: a placeholder, a menu or nothing.
#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelBindings/OverlayLayer.h"

class QWidget;

namespace nimbalo {

struct Features;

struct PanelMakers {
    // The content of a custom move's "Keyframes" section.
    using KeyframeEditorMaker =
        std::function<QWidget*(Features& window, Binding<ostrel::CameraShot> shot, QWidget* parent)>;
    // The field of an arrival ("In") or exit ("Out") animation.
    using AnimFieldMaker = std::function<QWidget*(const QString& label, Binding<ostrel::TextAnim> anim,
                                                  std::function<void(std::optional<ostrel::TextAnim>)> hovered,
                                                  QWidget* parent)>;
    // The frame picker of a flat device, given the drawn device's name.
    using BezelPickerMaker = std::function<QWidget*(Features& window, const std::string& deviceName, QWidget* parent)>;
    using SectionMaker = std::function<QWidget*(Features& window, QWidget* parent)>;

    KeyframeEditorMaker keyframeEditor;  // none: a placeholder
    AnimFieldMaker titleAnimField;       // none: a menu of the moves
    AnimFieldMaker pictureAnimField;     // none: a menu of the moves
    BezelPickerMaker bezelPicker;        // none: a placeholder
    SectionMaker renderedScene;          // none: the scene page's slot stays empty
    SectionMaker placementControls;      // none: the Transform section goes without them
    SectionMaker notesPage;              // none: a placeholder
    SectionMaker noteComposer;           // none: a placeholder
};

}  // namespace nimbalo
