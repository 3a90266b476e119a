#pragma once
// The editor's prompter: alerts as window-modal message boxes over the
// active window, with the buttons in the order asked for, and the file
// panels. Every dialog opens modal to its window and answers from the event
// loop once it closes; none waits in a loop of its own. Interface thread only.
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

protected:
    void show(const AlertQuestion& question, Reply<std::optional<size_t>> reply) override;
    void show(const NameQuestion& question, Reply<NameAnswer> reply) override;
    void show(const OpenPanel& panel, Reply<std::vector<std::filesystem::path>> reply) override;
    void show(const SavePanel& panel, Reply<std::optional<std::filesystem::path>> reply) override;
    void showFolder(const std::filesystem::path& start, const std::string& message,
                    Reply<FolderAnswer> reply) override;

private:
    QWidget* parent_;
    QWidget* owner() const;
};

}  // namespace nimbalo
