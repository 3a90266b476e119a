#pragma once
// The inspector's editor of a custom camera or device move, value by value:
// the key navigator and status, the value graph with its lanes and larger
// graph buttons, the channel chips, the keyed value rows, the easing towards
// the next key with its curve, the hold toggle and the In/Out row. Every
// change writes the whole shot through the binding; the model's delayed
// checkpoint makes the undo steps. It follows the shot, the playhead (through
// `timeWatch`) and the key-lanes flag on the next turn of the event loop.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "NimbaloApp/keyframes/EditorPlace.h"
#include "NimbaloApp/model/Binding.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QVBoxLayout;

namespace nimbalo {

struct Features;
class AppModel;
class KeyframeEdits;
class KeyframeGraph;
class ChannelChips;
class KeyedField;
class CurveEditor;
class SecondsSlider;
class SymbolButton;
class PillButton;

class KeyframeEditor : public QWidget {
public:
    // Calls `changed` after each change of the playhead, as long as the handle is held.
    using Watch = std::function<std::shared_ptr<void>(std::function<void()> changed)>;

    // The shot with this id among the model's shots. Without a watch the
    // editor hears the window's preview.
    KeyframeEditor(Features& features, const ostrel::Uuid& shot, Watch timeWatch = {}, QWidget* parent = nullptr);
    KeyframeEditor(Features& features, Binding<ostrel::CameraShot> shot, Watch timeWatch = {},
                   QWidget* parent = nullptr);
    ~KeyframeEditor() override;

    // The watch of the window's playhead, play state and trim start.
    static Watch previewWatch(AppModel& model);

    // Reads the shot and the playhead again (the editor does so itself on the loop's next turn).
    void refresh();
    // The playhead moved: the texts and the playhead lines follow; the curves stay.
    void followTime();
    void openBigGraph();
    void closeBigGraph();
    bool showingBigGraph() const { return bigGraph_ != nullptr; }

    // ---- parts, for the host and tests
    QLabel* statusTitle() const { return statusTitle_; }
    QLabel* statusTime() const { return statusTime_; }
    SymbolButton* previousButton() const { return previous_; }
    SymbolButton* nextButton() const { return next_; }
    PillButton* keyAllButton() const { return keyAll_; }
    SymbolButton* deleteButton() const { return delete_; }
    SymbolButton* lanesButton() const { return lanes_; }
    SymbolButton* bigGraphButton() const { return big_; }
    KeyframeGraph* graph() const { return graph_; }
    KeyframeGraph* bigGraph() const;
    ChannelChips* chips() const { return chips_; }
    const std::vector<KeyedField*>& fields() const { return fields_; }
    QLabel* afterLastText() const { return afterLast_; }
    QComboBox* easingPicker() const { return easing_; }
    CurveEditor* curveEditor() const { return curve_; }
    QCheckBox* holdToggle() const { return hold_; }
    SecondsSlider* outSlider() const { return out_; }
    SymbolButton* linkButton() const { return link_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppModel& model_;
    KeyframeEdits& edits_;
    Binding<ostrel::CameraShot> shot_;
    std::set<ostrel::CameraChannel> hidden_;
    bool device_ = false;
    EditorPlace place_;

    QLabel* statusTitle_ = nullptr;
    QLabel* statusTime_ = nullptr;
    SymbolButton* previous_ = nullptr;
    SymbolButton* next_ = nullptr;
    PillButton* keyAll_ = nullptr;
    SymbolButton* delete_ = nullptr;
    KeyframeGraph* graph_ = nullptr;
    SymbolButton* lanes_ = nullptr;
    SymbolButton* big_ = nullptr;
    ChannelChips* chips_ = nullptr;
    std::vector<KeyedField*> fields_;
    QWidget* easingBox_ = nullptr;
    QLabel* afterLast_ = nullptr;
    QWidget* pickerBox_ = nullptr;
    QComboBox* easing_ = nullptr;
    CurveEditor* curve_ = nullptr;
    QCheckBox* hold_ = nullptr;
    SecondsSlider* in_ = nullptr;
    SecondsSlider* out_ = nullptr;
    SymbolButton* link_ = nullptr;
    QPointer<QWidget> bigGraph_;
    KeyframeGraph* bigGraphView_ = nullptr;
    ChannelChips* bigChips_ = nullptr;

    std::vector<std::shared_ptr<void>> watches_;
    bool refreshPending_ = false;
    bool timePending_ = false;

    void build();
    QWidget* buildNavigator();
    QWidget* buildGraphStrip();
    QWidget* buildRows();
    QWidget* buildEasing();
    QWidget* buildInOut();
    void schedule(bool timeOnly);
    void hiddenChanged();
    Binding<float> valueBinding(const ChannelSpec& spec);
    void placeGraphButtons();
};

}  // namespace nimbalo
