// The editor's alerts: buttons in the order asked for whatever their roles,
// Return on the default, Escape on the one named, and `ask` answering from
// the event loop once a button is pressed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "../WidgetApp.h"
#include "NimbaloApp/shell/widgets/DialogPrompter.h"
#include "support/EventPump.h"

namespace nimbalo {
namespace {

// The buttons of a shown box, left to right.
std::vector<std::string> buttonsInRow(QMessageBox& box) {
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* b : box.buttons()) buttons.push_back(b);
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    std::vector<std::string> out;
    for (QAbstractButton* b : buttons) out.push_back(b->text().toStdString());
    return out;
}

// Clicks the button at `index` of the order asked for.
void clickAnswer(QMessageBox& box, size_t index) {
    for (QAbstractButton* b : box.buttons())
        if (b->property("answer").toULongLong() == index) return b->click();
    ADD_FAILURE() << "no button " << index;
}

TEST(DialogPrompter, ButtonsKeepTheirOrderAndDefaults) {
    ensureWidgetApplication();
    AlertQuestion q{"An export is still running", "Quitting now stops it.", {"Keep Exporting", "Cancel", "Quit"}};
    q.escape = 0;
    std::unique_ptr<QMessageBox> box(DialogPrompter::makeBox(q, nullptr));
    box->show();
    QApplication::processEvents();
    EXPECT_EQ(buttonsInRow(*box), (std::vector<std::string>{"Keep Exporting", "Cancel", "Quit"}));
    EXPECT_EQ(box->defaultButton()->text(), "Keep Exporting");
    EXPECT_EQ(box->escapeButton()->text(), "Keep Exporting");
    EXPECT_EQ(box->text(), "An export is still running");
}

TEST(DialogPrompter, AskAnswersFromTheEventLoop) {
    ensureWidgetApplication();
    DialogPrompter prompter;
    for (size_t press : {size_t(1), size_t(0)}) {
        std::optional<std::optional<size_t>> answer;
        prompter.ask({"Question", "", {"Keep Recording", "Stop and Quit"}},
                     [&](std::optional<size_t> a) { answer = a; });
        EXPECT_FALSE(answer);  // the box is open, nothing waits in a loop of its own
        QMessageBox* box = nullptr;
        ASSERT_TRUE(fakes::pumpUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
            return box != nullptr;
        }));
        if (press == 0) {
            // Return presses the default, the first button.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
        } else {
            clickAnswer(*box, press);
        }
        ASSERT_TRUE(fakes::pumpUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, press);
    }
}

}  // namespace
}  // namespace nimbalo
