#pragma once
// The command palette: a 560-px floating panel with a search field and the
// matching rows, shown over the window content while showCommands is set.
// Typing searches, the arrows move the highlight, Return or a click runs a
// row after the palette closed, Command-Return hands the text on as a note,
// Escape closes. What it lists and does is PaletteSession's; this draws it
// and routes the keys and the pointer.
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "NimbaloApp/editing/palette/NotesPort.h"
#include "NimbaloApp/styles/PaletteSession.h"

namespace nimbalo {

struct Features;
class PaletteRowWidget;

class CommandPalette final : public QWidget {
public:
    static constexpr int kWidth = 560;
    static constexpr int kSide = 20;    // room for the shadow left and right
    static constexpr int kBottom = 24;  // and below
    static constexpr int kMaxListHeight = 360;

    // `notes` none: the window's own notes.
    explicit CommandPalette(Features& window, NotesPort* notes = nullptr, QWidget* parent = nullptr);
    ~CommandPalette() override;

    PaletteSession& session() { return session_; }
    QLineEdit* field() const { return field_; }
    // The rows shown now, in order.
    const std::vector<PaletteRowWidget*>& rows() const { return rows_; }
    // Builds the rows again from the model and the query.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PaletteSession session_;
    QLabel* icon_ = nullptr;
    QLineEdit* field_ = nullptr;
    QWidget* divider_ = nullptr;
    QLabel* empty_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* list_ = nullptr;
    std::vector<PaletteRowWidget*> rows_;

    QRect panelRect() const;
    void highlight(int index);
    void runRow(int index);
    bool handleKey(QKeyEvent* key);
};

// One row: icon, title, group and shortcut, filled with the accent colour
// while highlighted.
class PaletteRowWidget final : public QWidget {
public:
    static constexpr int kHeight = 34;
    PaletteRowWidget(PaletteCommand command, QWidget* parent);
    const PaletteCommand& command() const { return command_; }
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool on);
    std::function<void()> entered;
    std::function<void()> clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PaletteCommand command_;
    bool highlighted_ = false;
};

}  // namespace nimbalo
