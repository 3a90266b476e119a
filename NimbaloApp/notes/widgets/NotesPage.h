#pragma once
// The notes tab's page: the window's notes, oldest first, one NoteEntry
// each; with no notes, the heading, the help text and the five ready-made
// notes, each given with one click. Rebuilt whenever the session changes.
#include <QWidget>

#include <vector>

#include "NimbaloApp/kit/Watches.h"
#include "OstrelKit/platform/Uuid.h"

class QVBoxLayout;

namespace nimbalo {

struct Features;
class NoteEntry;

class NotesPage final : public QWidget {
public:
    explicit NotesPage(Features& window, QWidget* parent = nullptr);
    void refresh();
    const std::vector<NoteEntry*>& entries() const { return entries_; }
    NoteEntry* entry(const ostrel::Uuid& id) const;

private:
    Features& window_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    std::vector<NoteEntry*> entries_;
    Watches watches_;
};

}  // namespace nimbalo
