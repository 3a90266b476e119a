#include "NimbaloApp/shell/widgets/DialogPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace nimbalo {

namespace {

const char* kAnswerProperty = "answer";

QString promptText(const std::string& s) { return QString::fromStdString(s); }

std::optional<size_t> boxAnswerOf(QMessageBox& box) {
    QAbstractButton* pressed = box.clickedButton();
    if (!pressed) return std::nullopt;
    bool ok = false;
    const qulonglong index = pressed->property(kAnswerProperty).toULongLong(&ok);
    if (!ok) return std::nullopt;
    return size_t(index);
}

bool isPackageFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.suffix().compare("kestrune", Qt::CaseInsensitive) == 0;
}

// Packages drawn as files.
class PackageIcons final : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override {
        if (info.isDir() && info.suffix().compare("kestrune", Qt::CaseInsensitive) == 0)
            return QFileIconProvider::icon(QAbstractFileIconProvider::File);
        return QFileIconProvider::icon(info);
    }
    using QFileIconProvider::icon;
};

// A project package is a folder on disk and one file to the user: opening it
// (the Open button, Return, a double click) chooses it instead of walking in.
class PackageOpenDialog final : public QFileDialog {
public:
    PackageOpenDialog(QWidget* parent, const QString& caption, const QString& folder)
        : QFileDialog(parent, caption, folder) {
        setOption(QFileDialog::DontUseNativeDialog);
        // One for every panel, never destroyed: the panel's file model asks it from its own thread.
        static auto* const icons = new PackageIcons;
        setIconProvider(icons);
        connect(this, &QFileDialog::directoryEntered, this, [this](const QString& entered) {
            if (!isPackageFolder(entered) || result() == QDialog::Accepted) return;
            setDirectory(QFileInfo(entered).absolutePath());
            choose({entered});
        });
    }
    QStringList chosen() const { return chosen_.isEmpty() ? selectedFiles() : chosen_; }

    void accept() override {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && std::all_of(files.begin(), files.end(), isPackageFolder)) return choose(files);
        QFileDialog::accept();
    }

private:
    QStringList chosen_;
    void choose(const QStringList& packages) {
        chosen_ = packages;
        QDialog::accept();
    }
};

// Qt's own panel opens at about 620 x 410, where the size and kind columns
// are cut to "517...KiB" and "MP...eo": it opens roomier, the name column
// taking what the others leave.
void makeRoomy(QFileDialog* dialog) {
    dialog->resize(std::max(dialog->width(), 900), std::max(dialog->height(), 560));
    if (auto* files = dialog->findChild<QTreeView*>("treeView")) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

QString movieFilter() { return "*.mov *.mp4 *.m4v *.mkv *.webm *.avi"; }
QString pictureFilter() { return "*.png *.jpg *.jpeg *.heic *.heif *.gif *.webp *.tif *.tiff *.bmp"; }
QString projectFilter() { return "*.kestrune *.nimbalo"; }
QString soundFilter() { return "*.m4a *.mp3 *.wav *.aif *.aiff *.caf *.aac *.flac *.ogg"; }

// Shows `dialog` modal to its window and ends with what `answerOf` reads of
// it once it closes (the dialog goes after); a cancel of `token` ends the
// wait at once and leaves the dialog to its user. The dialog's end is the
// one callback: Qt's signal, turned into the await here.
template <class T, class Dialog>
ostrel::Task<T> answerOfModal(Dialog* dialog, T (*answerOf)(Dialog&), ostrel::CancelToken token) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto opening = [dialog, answerOf](std::function<void(T)> answer) {
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answerOf, answer](int) { answer(answerOf(*dialog)); });
        dialog->open();
    };
    co_return co_await ostrel::answered<T>(std::move(token), opening);
}

QDialog* makeNameDialog(const NameQuestion& question, QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(promptText(question.title));
    auto* layout = new QVBoxLayout(dialog);
    auto* message = new QLabel(promptText(question.message), dialog);
    message->setWordWrap(true);
    layout->addWidget(message);
    auto* field = new QLineEdit(promptText(question.suggestion), dialog);
    field->setObjectName("name");
    field->selectAll();
    layout->addWidget(field);
    if (question.checkbox) {
        auto* check = new QCheckBox(promptText(*question.checkbox), dialog);
        check->setObjectName("checkbox");
        check->setChecked(true);
        layout->addWidget(check);
    }
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    QPushButton* save = buttons->addButton("Save", QDialogButtonBox::AcceptRole);
    save->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog;
}

NameAnswer nameAnswerOf(QDialog& dialog) {
    NameAnswer answer;
    answer.saved = dialog.result() == QDialog::Accepted;
    if (auto* field = dialog.findChild<QLineEdit*>("name")) answer.text = field->text().toStdString();
    auto* check = dialog.findChild<QCheckBox*>("checkbox");
    answer.checkboxTicked = check && check->isChecked();
    return answer;
}

const char* const kSaveSuffix[] = {"gif", "png", "mov", "mp4", "json", "kestrune", "srt"};

QFileDialog* makeSaveDialog(const SavePanel& panel, QWidget* parent) {
    const QString suffix = kSaveSuffix[size_t(panel.type)];
    auto* dialog = new QFileDialog(parent, QString(), promptText((panel.folder / panel.name).string()));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(suffix);
    dialog->setNameFilter("*." + suffix);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    makeRoomy(dialog);
    return dialog;
}

std::optional<std::filesystem::path> savedFileOf(QFileDialog& dialog) {
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

QFileDialog* makeFolderDialog(const std::filesystem::path& start, const std::string& message, QWidget* parent) {
    auto* dialog = new QFileDialog(parent, promptText(message), promptText(start.string()));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    makeRoomy(dialog);
    return dialog;
}

FolderAnswer folderAnswerOf(QFileDialog& dialog) {
    FolderAnswer answer;
    if (dialog.result() != QDialog::Accepted) return answer;
    answer.confirmed = true;
    if (!dialog.selectedFiles().isEmpty()) answer.folder = dialog.selectedFiles().front().toStdString();
    return answer;
}

}  // namespace

QWidget* DialogPrompter::owner() const {
    if (parent_ || alone_) return parent_;
    if (QWidget* w = QApplication::activeWindow()) return w;
    return QApplication::activeModalWidget();
}

QMessageBox* DialogPrompter::makeBox(const AlertQuestion& q, QWidget* parent) {
    auto* box = new QMessageBox(parent);
    box->setIcon(QMessageBox::NoIcon);
    box->setText(promptText(q.message));
    box->setInformativeText(promptText(q.informative));
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    const std::vector<std::string> buttons = q.buttons.empty() ? std::vector<std::string>{"OK"} : q.buttons;
    // One role for every button: a button box sorts by role, and the order asked for must hold.
    std::vector<QPushButton*> made;
    for (size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* b = box->addButton(promptText(buttons[i]), QMessageBox::ActionRole);
        b->setProperty(kAnswerProperty, qulonglong(i));
        made.push_back(b);
    }
    const size_t defaultIndex = q.cancelIsDefault ? made.size() - 1 : 0;
    box->setDefaultButton(made[defaultIndex]);
    if (q.escape && *q.escape < made.size()) box->setEscapeButton(made[*q.escape]);
    return box;
}

QStringList DialogPrompter::filters(FileKinds kinds) {
    switch (kinds) {
        case FileKinds::footageOrProject:
            return {"Movies, pictures and projects (" + movieFilter() + " " + pictureFilter() + " " + projectFilter() + ")"};
        case FileKinds::movies:
            return {"Movies (" + movieFilter() + ")"};
        case FileKinds::images:
        case FileKinds::picture:
        case FileKinds::anyImage:
            return {"Pictures (" + pictureFilter() + " *.hdr *.exr *.svg)"};
        case FileKinds::json:
            return {"JSON (*.json)"};
        case FileKinds::audio:
            return {"Sounds (" + soundFilter() + ")"};
        case FileKinds::media:
            return {"Movies and pictures (" + movieFilter() + " " + pictureFilter() + ")"};
        case FileKinds::mediaOrAudio:
            return {"Movies, pictures and sounds (" + movieFilter() + " " + pictureFilter() + " " + soundFilter() + ")"};
        case FileKinds::captions:
            return {"Captions (*.srt *.vtt)", "Plain text (*.txt)"};
    }
    return {};
}

QFileDialog* DialogPrompter::makeOpenDialog(const OpenPanel& panel, QWidget* parent) {
    auto* dialog = new PackageOpenDialog(parent, promptText(panel.message), promptText(panel.folder.string()));
    dialog->setFileMode(panel.several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setNameFilters(filters(panel.kinds));
    if (!panel.prompt.empty()) dialog->setLabelText(QFileDialog::Accept, promptText(panel.prompt));
    makeRoomy(dialog);
    return dialog;
}

std::vector<std::filesystem::path> DialogPrompter::chosenFiles(QFileDialog& dialog) {
    std::vector<std::filesystem::path> files;
    if (dialog.result() != QDialog::Accepted) return files;
    auto* packages = dynamic_cast<PackageOpenDialog*>(&dialog);
    for (const QString& f : packages ? packages->chosen() : dialog.selectedFiles()) files.emplace_back(f.toStdString());
    return files;
}

ostrel::Task<std::optional<size_t>> DialogPrompter::show(AlertQuestion question, ostrel::CancelToken token) {
    return answerOfModal(makeBox(question, owner()), &boxAnswerOf, std::move(token));
}

ostrel::Task<NameAnswer> DialogPrompter::show(NameQuestion question, ostrel::CancelToken token) {
    return answerOfModal(makeNameDialog(question, owner()), &nameAnswerOf, std::move(token));
}

ostrel::Task<std::vector<std::filesystem::path>> DialogPrompter::show(OpenPanel panel, ostrel::CancelToken token) {
    return answerOfModal(makeOpenDialog(panel, owner()), &DialogPrompter::chosenFiles, std::move(token));
}

ostrel::Task<std::optional<std::filesystem::path>> DialogPrompter::show(SavePanel panel, ostrel::CancelToken token) {
    return answerOfModal(makeSaveDialog(panel, owner()), &savedFileOf, std::move(token));
}

ostrel::Task<FolderAnswer> DialogPrompter::showFolder(std::filesystem::path start, std::string message,
                                                      ostrel::CancelToken token) {
    return answerOfModal(makeFolderDialog(start, message, owner()), &folderAnswerOf, std::move(token));
}

}  // namespace nimbalo
