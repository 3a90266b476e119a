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
    // Questions in windows of their own, over whatever is on screen (the
    // start-up's, asked before any window opens or while one is loading).
    struct Alone {};
    explicit DialogPrompter(Alone) : parent_(nullptr), alone_(true) {}

    // The box of a question, its buttons in the order given (not yet shown).
    // The index of the button pressed is in each button's "answer" property.
    static QMessageBox* makeBox(const AlertQuestion& question, QWidget* parent);
    // The open panel (not yet shown): Qt's own dialog, where a project package
    // (a ".kestrune" folder) is one file, chosen and never entered.
    static QFileDialog* makeOpenDialog(const OpenPanel& panel, QWidget* parent);
    // What an accepted open dialog chose.
    static std::vector<std::filesystem::path> chosenFiles(QFileDialog& dialog);
    // The save panel (not yet shown): it starts in the panel's folder with
    // the name in its field, and a package is one file there too.
    static QFileDialog* makeSaveDialog(const SavePanel& panel, QWidget* parent);
    // What an accepted save dialog chose.
    static std::optional<std::filesystem::path> savedFile(QFileDialog& dialog);
    // The name filters of an open panel.
    static QStringList filters(FileKinds kinds);

protected:
    ostrel::Task<std::optional<size_t>> show(AlertQuestion question, ostrel::CancelToken token) override;
    ostrel::Task<NameAnswer> show(NameQuestion question, ostrel::CancelToken token) override;
    ostrel::Task<std::vector<std::filesystem::path>> show(OpenPanel panel, ostrel::CancelToken token) override;
    ostrel::Task<std::optional<std::filesystem::path>> show(SavePanel panel, ostrel::CancelToken token) override;
    ostrel::Task<FolderAnswer> showFolder(std::filesystem::path start, std::string message,
                                          ostrel::CancelToken token) override;

private:
    QWidget* parent_;
    bool alone_ = false;
    QWidget* owner() const;
};

}  // namespace nimbalo
