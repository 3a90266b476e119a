#pragma once
// One note's row on the notes page: the note in a tinted bubble with its
// moment, the agent's state and line, the answers to pick from, the before
// and after pictures (hovered to peek over the canvas, a take clicked to
// put it back) and the action row; its menu removes the note. Drawn from a
// copy of the note; every action names the note by its id.
#include <QWidget>

#include <vector>

#include "NimbaloApp/editing/notes/CutNote.h"
#include "NimbaloApp/notes/NoteViews.h"

class QMenu;

namespace nimbalo {

struct Features;

class NoteEntry final : public QWidget {
public:
    NoteEntry(Features& window, CutNote note, QWidget* parent = nullptr);

    const CutNote& note() const { return note_; }
    const notes::Entry& view() const { return view_; }
    // The row's context menu; empty while the note works.
    std::unique_ptr<QMenu> menu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Features& window_;
    CutNote note_;
    notes::Entry view_;
};

// One picture cell: the picture fitted to the cell's width with rounded
// corners and its outline, the label under it; hovering peeks.
class NoteCell final : public QWidget {
public:
    NoteCell(Features& window, notes::Cell cell, QWidget* parent = nullptr);
    const notes::Cell& cell() const { return cell_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {120, heightForWidth(120)}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Features& window_;
    notes::Cell cell_;
    ostrel::Uuid note_;
    friend class NoteEntry;
};

}  // namespace nimbalo
