#pragma once
// The rules of the Scene page over the window's model: its fixed rows, the
// six effect sections' switches (on while the field is above 0; off writes 0;
// on writes the section's start value, never the value it had), the focus
// pill, the keys of the two picture refreshes, and "Reset All Styling".
// Nothing here records an undo step: the model does after its quiet time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/Scheduler.h"

#include "OstrelBindings/Style.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace ScenePageRules {

enum class RowKind : uint8_t { multiDevice, heading, stage, renderedScene, camera, effect, studioLight, resetButton };

struct Row {
    RowKind kind;
    std::string title;  // empty for rows titled by their owner
    // The setting of the row's collapsed flag; empty for rows without one here.
    std::string collapsedKey;
};
// The page's sixteen rows, top to bottom; the same whatever the model holds.
const std::vector<Row>& rows();

enum class Effect : uint8_t { motionBlur, lensBlur, bloom, grain, vignette, reflection };

struct EffectRow {
    Effect effect;
    const char* title;
    float ostrel::Style::*field;
    const char* help;  // empty: none
};
// The six effect sections in page order.
const std::vector<EffectRow>& effects();
const EffectRow& effect(Effect e);

// What turning the section on writes; `resting` is the page's copy of the
// model's resting style.
float startValue(Effect e, const ostrel::Style& resting);
bool isOn(const ostrel::Style& style, Effect e);
// One write of the style; only the section's field changes.
void setOn(AppModel& model, Effect e, bool on);

// The focus pill: its label, and a press, which starts or cancels a pick.
std::string focusLabel(const AppModel& model);
void pressFocus(AppModel& model);

// The keys whose change refreshes the stage and the studio-light pictures.
std::string stageKey(const Features& window);
std::string lightingKey(const Features& window);

// Puts the resting style back, read now; nothing but the style changes.
void resetAllStyling(AppModel& model);

}  // namespace ScenePageRules

// The picture refresh a group heading carries: it runs on the scheduler's
// next turn (never inside the change that asked) each time the heading
// comes into view, and again when its key changes while in view.
class PictureRefresh {
public:
    PictureRefresh(Scheduler& scheduler, std::function<std::string()> key, std::function<void()> refresh);
    ~PictureRefresh();
    PictureRefresh(const PictureRefresh&) = delete;
    PictureRefresh& operator=(const PictureRefresh&) = delete;

    void setVisible(bool visible);
    // Something the key reads changed; runs when the key did and it is in view.
    void keyMayHaveChanged();

private:
    void schedule();

    Scheduler& scheduler_;
    std::function<std::string()> key_;
    std::function<void()> refresh_;
    bool visible_ = false;
    std::optional<std::string> last_;
    TaskHandle pending_;
};

}  // namespace nimbalo
