#include "NimbaloApp/shell/widgets/DialogPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "OstrelKit/project/PackagePlace.h"
#include "OstrelKit/project/ProjectPackage.h"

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

// One for every panel, never destroyed: a panel's file model asks it from its own thread.
PackageIcons* packageIcons() {
    static auto* const icons = new PackageIcons;
    return icons;
}

// The folder holding the outermost package `path` is in or is; none when it
// is in no package.
std::optional<QString> besidePackage(const QString& path) {
    std::filesystem::path p = path.toStdString();
    if (isPackageFolder(path)) p /= ostrel::ProjectPackage::jsonName;
    const auto package = ostrel::PackagePlace::enclosingPackage(p);
    if (!package) return std::nullopt;
    return QString::fromStdString(package->parent_path().string());
}

// A panel never starts inside a package: not beside a project saved into
// one, nor where Qt's last panel was left.
void startOutsidePackages(QFileDialog& dialog) {
    if (const auto beside = besidePackage(dialog.directory().absolutePath())) dialog.setDirectory(*beside);
}

// A project package is a folder on disk and one file to the user: opening it
// (the Open button, Return, a double click) chooses it instead of walking in.
class PackageOpenDialog final : public QFileDialog {
public:
    PackageOpenDialog(QWidget* parent, const QString& caption, const QString& folder)
        : QFileDialog(parent, caption, folder) {
        setOption(QFileDialog::DontUseNativeDialog);
        setIconProvider(packageIcons());
        startOutsidePackages(*this);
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

// A question standing alone stays in front of the editor's windows: one
// shown while it waits (a file opened meanwhile) would lie over it, taking
// no clicks while the question waits behind it. Raised on the next turn,
// once the new window is up.
class StaysInFront final : public QObject {
public:
    explicit StaysInFront(QWidget* question) : QObject(question), question_(question) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* shown = static_cast<QWidget*>(watched);
        if (!shown->isWindow() || shown == question_ || question_->isAncestorOf(shown)) return false;
        if (shown->windowType() == Qt::ToolTip || shown->windowType() == Qt::Popup) return false;
        QTimer::singleShot(0, question_, [question = question_] {
            if (!question->isVisible()) return;
            question->raise();
            question->activateWindow();
        });
        return false;
    }

private:
    QWidget* question_;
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

// The save panel, where a package is one file too: walking into one comes
// back out with its name in the name field; a name inside one is refused
// with a sentence, and a package named whole is replaced only when the user
// says so. Its questions open over it and are answered from the event loop.
class PackageSaveDialog final : public QFileDialog {
public:
    PackageSaveDialog(QWidget* parent, const QString& folder, const QString& name)
        : QFileDialog(parent, QString(), folder) {
        setAcceptMode(QFileDialog::AcceptSave);
        setOption(QFileDialog::DontUseNativeDialog);
        setIconProvider(packageIcons());
        startOutsidePackages(*this);
        // Qt's panel walks into a folder it is handed as the name: only the name goes in the field.
        if (!name.isEmpty()) setName(name);
        connect(this, &QFileDialog::directoryEntered, this, [this](const QString& entered) {
            const auto beside = besidePackage(entered);
            if (!beside || result() == QDialog::Accepted) return;
            const QString package = outermostName(entered);
            setDirectory(*beside);
            setName(package);
        });
    }
    std::optional<std::filesystem::path> chosen() const { return chosen_; }

    void accept() override {
        const QStringList files = selectedFiles();
        if (files.isEmpty()) return QFileDialog::accept();
        const std::filesystem::path file = files.front().toStdString();
        if (const auto package = ostrel::PackagePlace::enclosingPackage(file))
            return ask("A project can't be saved inside another project.",
                       "\u201C" + QString::fromStdString(package->filename().string()) +
                           "\u201D is a project. Choose the folder it's in, or another folder.",
                       {});
        if (!isPackageFolder(files.front())) {
            chosen_ = file;
            return QFileDialog::accept();
        }
        ask("\u201C" + QString::fromStdString(file.filename().string()) + "\u201D already exists. Replace it?",
            "The project saved there is replaced by this one.", file);
    }

private:
    std::optional<std::filesystem::path> chosen_;

    // Qt's selectFile leaves a field with the focus as it is.
    void setName(const QString& name) {
        selectFile(name);
        if (auto* field = findChild<QLineEdit*>("fileNameEdit")) field->setText(name);
    }

    // The name of the outermost package of `path` (which is in one).
    static QString outermostName(const QString& path) {
        std::filesystem::path p = path.toStdString();
        if (isPackageFolder(path)) p /= ostrel::ProjectPackage::jsonName;
        return QString::fromStdString(ostrel::PackagePlace::enclosingPackage(p)->filename().string());
    }

    // A question over the panel: with `replacing`, Replace saves there;
    // without, it only tells.
    void ask(const QString& text, const QString& informative, std::optional<std::filesystem::path> replacing) {
        auto* box = new QMessageBox(this);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setIcon(QMessageBox::NoIcon);
        box->setWindowModality(Qt::WindowModal);
        box->setText(text);
        box->setInformativeText(informative);
        QPushButton* replace = nullptr;
        if (replacing) {
            QPushButton* cancel = box->addButton("Cancel", QMessageBox::ActionRole);
            replace = box->addButton("Replace", QMessageBox::ActionRole);
            box->setDefaultButton(cancel);
            box->setEscapeButton(cancel);
        } else {
            box->setDefaultButton(box->addButton("OK", QMessageBox::ActionRole));
        }
        connect(box, &QDialog::finished, this, [this, box, replace, replacing](int) {
            if (!replace || box->clickedButton() != replace) return;
            chosen_ = replacing;
            QDialog::accept();
        });
        box->open();
    }
};

}  // namespace

QFileDialog* DialogPrompter::makeSaveDialog(const SavePanel& panel, QWidget* parent) {
    const QString suffix = kSaveSuffix[size_t(panel.type)];
    auto* dialog = new PackageSaveDialog(parent, promptText(panel.folder.string()), promptText(panel.name));
    dialog->setDefaultSuffix(suffix);
    dialog->setNameFilter("*." + suffix);
    makeRoomy(dialog);
    return dialog;
}

std::optional<std::filesystem::path> DialogPrompter::savedFile(QFileDialog& dialog) {
    if (dialog.result() != QDialog::Accepted) return std::nullopt;
    if (auto* packages = dynamic_cast<PackageSaveDialog*>(&dialog)) return packages->chosen();
    if (dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

namespace {

QFileDialog* makeFolderDialog(const std::filesystem::path& start, const std::string& message, QWidget* parent) {
    auto* dialog = new QFileDialog(parent, promptText(message), promptText(start.string()));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    startOutsidePackages(*dialog);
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
    QMessageBox* box = makeBox(question, owner());
    if (alone_) new StaysInFront(box);
    return answerOfModal(box, &boxAnswerOf, std::move(token));
}

ostrel::Task<NameAnswer> DialogPrompter::show(NameQuestion question, ostrel::CancelToken token) {
    return answerOfModal(makeNameDialog(question, owner()), &nameAnswerOf, std::move(token));
}

ostrel::Task<std::vector<std::filesystem::path>> DialogPrompter::show(OpenPanel panel, ostrel::CancelToken token) {
    return answerOfModal(makeOpenDialog(panel, owner()), &DialogPrompter::chosenFiles, std::move(token));
}

ostrel::Task<std::optional<std::filesystem::path>> DialogPrompter::show(SavePanel panel, ostrel::CancelToken token) {
    return answerOfModal(makeSaveDialog(panel, owner()), &DialogPrompter::savedFile, std::move(token));
}

ostrel::Task<FolderAnswer> DialogPrompter::showFolder(std::filesystem::path start, std::string message,
                                                      ostrel::CancelToken token) {
    return answerOfModal(makeFolderDialog(start, message, owner()), &folderAnswerOf, std::move(token));
}

}  // namespace nimbalo
