#pragma once
// The editor's prompter: alerts as window-modal message boxes over the
// active window, with the buttons in the order asked for, and the file
// panels. `ask` opens its box and answers from the event loop when it is
// closed; the synchronous calls still wait in the dialog's own loop, so new
// code asks with `ask`. Interface thread only.
#include <QString>
#include <QStringList>

#include "NimbaloApp/model/Prompter.h"

class QFileDialog;
class QMessageBox;
class QWidget;

namespace nimbalo {

class DialogPrompter final : public Prompter {
public:
    // `parent`: the window the alerts belong to; none: the active window.
    explicit DialogPrompter(QWidget* parent = nullptr) : parent_(parent) {}

    std::optional<size_t> alert(const AlertQuestion& question) override;
    void ask(const AlertQuestion& question, std::function<void(std::optional<size_t>)> answer) override;
    NameAnswer askName(const NameQuestion& question) override;
    std::vector<std::filesystem::path> open(const OpenPanel& panel) override;
    std::optional<std::filesystem::path> save(const SavePanel& panel) override;
    FolderAnswer chooseFolder(const std::filesystem::path& start, const std::string& message) override;

    // The box of a question, its buttons in the order given (not yet shown).
    // The index of the button pressed is in each button's "answer" property.
    static QMessageBox* makeBox(const AlertQuestion& question, QWidget* parent);
    // The open panel (not yet shown): Qt's own dialog, where a project package
    // (a ".kestrune" folder) is one file, chosen and never entered.
    static QFileDialog* makeOpenDialog(const OpenPanel& panel, QWidget* parent);
    // What an accepted open dialog chose.
    static std::vector<std::filesystem::path> chosenFiles(QFileDialog& dialog);
    // The name filters of an open panel.
    static QStringList filters(FileKinds kinds);

private:
    QWidget* parent_;
    QWidget* owner() const;
};

}  // namespace nimbalo
