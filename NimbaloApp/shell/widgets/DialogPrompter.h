#pragma once
// The editor's prompter: alerts as window-modal message boxes over the
// active window, with the buttons in the order asked for, and the file
// panels. `ask` and the awaited asks open their dialog modal to its window
// and answer from the event loop once it closes; the synchronous calls still
// wait in the dialog's own loop, so new code awaits. Interface thread only.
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
    ostrel::Task<std::optional<size_t>> alerted(AlertQuestion question, ostrel::CancelToken token) override;
    ostrel::Task<NameAnswer> named(NameQuestion question, ostrel::CancelToken token) override;
    ostrel::Task<std::vector<std::filesystem::path>> opened(OpenPanel panel, ostrel::CancelToken token) override;
    ostrel::Task<std::optional<std::filesystem::path>> saved(SavePanel panel, ostrel::CancelToken token) override;
    ostrel::Task<FolderAnswer> folderChosen(std::filesystem::path start, std::string message,
                                            ostrel::CancelToken token) override;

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
