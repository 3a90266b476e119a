#pragma once
// The composer under the notes page: the note's field (1 to 5 lines, Return
// gives it), the chip naming the selection, the moment, "Point" and the send
// or stop button; in its place the setup notice while notes can't run. The
// typed text and the focus are its own; everything else it reads from the
// window's note session, model and preview at each refresh.
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QWidget>

#include <functional>
#include <memory>

#include "NimbaloApp/kit/Watches.h"
#include "NimbaloApp/notes/NoteViews.h"

class QLabel;
class QToolButton;

namespace ostrel {
struct PreviewFaces;
}

namespace nimbalo {

struct Features;
class Desktop;
class NoteSetup;

namespace notes {
class RoundButton;
}

// What the composer and its notice take from the window.
struct NoteComposerPorts {
    const ostrel::PreviewFaces* preview = nullptr;               // its playhead refreshes the moment; none: refresh() by hand
    Desktop* desktop = nullptr;                        // none: "Get Claude Code" opens nothing
    std::function<void()> openSettings;                // none: "Open Settings" does nothing
};

// The note's field: Return gives, Shift+Return breaks the line.
class NoteField final : public QPlainTextEdit {
public:
    explicit NoteField(std::function<void()> give, QWidget* parent = nullptr);
    // Grows with its text from one line to five.
    void fit();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void()> give_;
};

class NoteComposer final : public QWidget {
public:
    NoteComposer(Features& window, NoteComposerPorts ports = {}, QWidget* parent = nullptr);

    // Decides again between the card and the notice, and redraws it.
    void refresh();
    const notes::Composer& view() const { return view_; }
    NoteField* field() const { return field_; }
    QWidget* chip() const { return chip_; }
    QToolButton* chipClose() const { return chipClose_; }
    QToolButton* point() const { return point_; }
    notes::RoundButton* send() const { return send_; }
    QLabel* clock() const { return clock_; }
    NoteSetup* setup() const { return setup_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Features& window_;
    NoteComposerPorts ports_;
    notes::Composer view_;
    QWidget* card_ = nullptr;
    NoteField* field_ = nullptr;
    QWidget* chip_ = nullptr;
    QLabel* chipText_ = nullptr;
    QToolButton* chipClose_ = nullptr;
    QLabel* clock_ = nullptr;
    QToolButton* point_ = nullptr;
    notes::RoundButton* send_ = nullptr;
    NoteSetup* setup_ = nullptr;
    Watches watches_;
    bool focusAsked_ = false;

    void give();
    void buildCard();
    void dropSetup();
};

// The notice in the composer's place: why notes can't run and the one
// action that helps.
class NoteSetup final : public QWidget {
public:
    NoteSetup(Features& window, std::string why, NoteComposerPorts ports, std::function<void()> checked,
              QWidget* parent = nullptr);
    const notes::Setup& view() const { return view_; }
    QAbstractButton* action() const { return action_; }
    QAbstractButton* checkAgain() const { return check_; }
    int checked() const { return checked_; }

private:
    notes::Setup view_;
    QAbstractButton* action_ = nullptr;
    QAbstractButton* check_ = nullptr;
    int checked_ = 0;
};

}  // namespace nimbalo
