#include "NimbaloApp/notes/widgets/NotesPage.h"

#include <QLabel>
#include <QVBoxLayout>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/notes/NoteViews.h"
#include "NimbaloApp/notes/widgets/NoteEntry.h"
#include "NimbaloApp/notes/widgets/NoteKit.h"

namespace nimbalo {

using notes::Tone;

NotesPage::NotesPage(Features& window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName("NotesPage");
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(14, 10, 14, 0);
    column_->setSpacing(0);
    column_->addStretch(1);
    NoteSession& s = window_.notes;
    const auto again = [this] { refresh(); };
    watches_.on(s.bindableNotes(), again);
    watches_.on(s.bindableShowing(), again);
    refresh();
}

NoteEntry* NotesPage::entry(const ostrel::Uuid& id) const {
    for (NoteEntry* e : entries_)
        if (e->note().id == id) return e;
    return nullptr;
}

void NotesPage::refresh() {
    if (content_) {
        content_->hide();
        content_->deleteLater();  // a control of it may be the one that wrote
    }
    entries_.clear();
    content_ = new QWidget(this);
    auto* stack = new QVBoxLayout(content_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);
    const auto& all = window_.notes.notes();
    if (all.empty()) {
        auto* empty = new QWidget(content_);
        empty->setObjectName("notesEmpty");
        auto* e = new QVBoxLayout(empty);
        e->setContentsMargins(0, 10, 0, 0);
        e->setSpacing(8);
        e->addWidget(notes::textLabel(notes::kHeading, 15, Tone::primary, empty, QFont::DemiBold));
        e->addWidget(notes::textLabel(notes::kHelp, 11.5, Tone::secondary, empty));
        auto* ready = new QVBoxLayout;
        ready->setContentsMargins(0, 4, 0, 0);
        ready->setSpacing(6);
        for (const char* text : notes::kReadyMade) {
            auto* b = new notes::Capsule(text, Tone::primary, 0.07, empty);
            b->setObjectName("readyNote");
            connect(b, &QAbstractButton::clicked, this, [w = &window_, text] { w->notes.give(text); });
            ready->addWidget(b, 0, Qt::AlignLeft);
        }
        e->addLayout(ready);
        stack->addWidget(empty);
    }
    for (const auto& n : all) {
        auto* row = new NoteEntry(window_, n, content_);
        entries_.push_back(row);
        stack->addWidget(row);
    }
    column_->insertWidget(0, content_);
    content_->show();
}

}  // namespace nimbalo
