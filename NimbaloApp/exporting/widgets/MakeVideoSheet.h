#pragma once
// The "Auto-Create & Export" sheet: where the video is going, a headline, the
// app's name and music, the folder, then the run's result. A thin view of
// MakeVideoSession, made afresh each time the sheet opens.
#include <QDialog>

#include <memory>
#include <vector>

#include "NimbaloApp/exporting/MakeVideoSession.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace nimbalo {

class MakeVideoSheet final : public QDialog {
public:
    MakeVideoSheet(Features& window, MakeVideoSession::Ports ports, QWidget* parent = nullptr);
    ~MakeVideoSheet() override;

    MakeVideoSession& session() { return *session_; }
    // Shows the sheet afresh: a new form and no result.
    void open() override;

    static constexpr int kWidth = 460;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void buildForm(QVBoxLayout* column);
    void buildResult(QVBoxLayout* column);
    void refresh();
    void showResult();

    Features& window_;
    MakeVideoSession::Ports ports_;
    std::unique_ptr<MakeVideoSession> session_;
    QWidget* body_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* description_ = nullptr;
    QWidget* form_ = nullptr;
    std::vector<QRadioButton*> destinations_;
    QLineEdit* headline_ = nullptr;
    QWidget* appNameRow_ = nullptr;
    QLineEdit* appName_ = nullptr;
    QPushButton* music_ = nullptr;
    QPushButton* removeMusic_ = nullptr;
    QPushButton* folder_ = nullptr;
    QLabel* failure_ = nullptr;
    QProgressBar* spinner_ = nullptr;
    QLabel* working_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* create_ = nullptr;
    QWidget* result_ = nullptr;
    QVBoxLayout* resultColumn_ = nullptr;
    bool resultShown_ = false;
};

}  // namespace nimbalo
