// The notes views offscreen over a note session whose notes are set
// directly: the page and the composer, the setup notice, the note rows, the
// pins and the pointer, each with a picture to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdlib.h>

#include <filesystem>

#include "../../WidgetApp.h"
#include "../../editing/EditingRig.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/notes/widgets/NoteComposer.h"
#include "NimbaloApp/notes/widgets/NoteEntry.h"
#include "NimbaloApp/notes/widgets/NoteKit.h"
#include "NimbaloApp/notes/widgets/NotePins.h"
#include "NimbaloApp/notes/widgets/NotePointer.h"
#include "NimbaloApp/notes/widgets/NotesPage.h"
#include "support/FakeCanvasPoints.h"
#include "support/FakeCursorStack.h"
#include "support/FakeDesktop.h"
#include "support/FakeReduceMotion.h"
#include "support/Shots.h"

namespace notes_views_gui_test {

using namespace nimbalo;

// A tool that starts and keeps running until stopped.
struct HeldRun final : AgentToolRun {
    bool alive = true;
    bool running() const override { return alive; }
    void terminate() override { alive = false; }
};
struct HeldCli final : AgentCli {
    int started = 0;
    std::unique_ptr<AgentToolRun> start(const ostrel::ProcessSpec&, Chunk, Ended, std::string&) override {
        ++started;
        return std::make_unique<HeldRun>();
    }
    ostrel::Task<std::optional<std::string>> describe(Path, Path, std::string, ostrel::CancelToken) override {
        co_return std::string("Titles: none.");
    }
    ostrel::Task<std::optional<Path>> findClaude(ostrel::CancelToken) override { co_return Path("/bin/true"); }
};

QImage picture(QColor colour) {
    QImage i(160, 90, QImage::Format_ARGB32);
    i.fill(colour);
    return i;
}

// The application comes before the rig's widgets.
struct AppFirst {
    AppFirst() { ensureWidgetApplication(); }
};

struct Rig : AppFirst, test::EditingRig {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("notes-gui-" + std::to_string(QCoreApplication::applicationPid()));
    HeldCli* cli = nullptr;
    test::FakeDesktop desktop;
    int settingsOpened = 0;
    QWidget host;
    QVBoxLayout* column;

    Rig() {
        std::filesystem::create_directories(folder);
        NoteSession::shared() =
            NoteSession::Tools{std::filesystem::path("/bin/true"), false, std::filesystem::path("/bin/true"), folder};
        auto c = std::make_unique<HeldCli>();
        cli = c.get();
        n().setCli(std::move(c));
        host.resize(340, 640);
        column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
    }
    ~Rig() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    NoteSession& n() { return f().notes; }
    NoteComposerPorts ports() {
        NoteComposerPorts p;
        p.preview = &model->faces();
        p.desktop = &desktop;
        p.openSettings = [this] { ++settingsOpened; };
        return p;
    }
    void setNotes(std::vector<CutNote> all) { n().setNotes(all); }
    CutNote done(int takes) {
        CutNote c;
        c.text = "Closer on this";
        c.state = NoteState::done;
        c.status = "Zoomed in on the button.";
        c.at = 5;
        c.pin = 15;
        c.historyBefore = m().historyIndex();
        c.historyAfter = c.historyBefore + 1;
        c.before = picture(QColor(90, 110, 140));
        for (int i = 0; i < takes; ++i)
            c.takes.push_back(NoteTake{"Zoomed in " + std::to_string(i + 1) + ".", {}, picture(QColor(200, 120, 60))});
        c.take = size_t(takes - 1);
        return c;
    }
    void shoot(const char* name) {
        host.show();
        QApplication::processEvents();  // lays out what was posted
        EXPECT_FALSE(saveShot(host, name).empty());
    }
};

// The shown widgets of a kind under `in` (the views' classes have no meta
// object of their own, so they are told apart by their C++ type).
template <class T>
std::vector<T*> found(QWidget* in, const char* name = nullptr) {
    std::vector<T*> out;
    for (QWidget* w : in->findChildren<QWidget*>())
        if (auto* t = dynamic_cast<T*>(w); t && (!name || w->objectName() == name) && w->isVisibleTo(in))
            out.push_back(t);
    return out;
}

std::vector<std::string> texts(const std::vector<notes::Capsule*>& buttons) {
    std::vector<std::string> out;
    for (auto* b : buttons) out.push_back(b->text().toStdString());
    return out;
}

void press(QWidget* w, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? "\r" : "");
    QApplication::sendEvent(w, &down);
}

TEST(NotesViews, emptyPageAndComposerGiving) {
    Rig rig;
    auto* page = new NotesPage(rig.f(), &rig.host);
    auto* composer = new NoteComposer(rig.f(), rig.ports(), &rig.host);
    rig.column->addWidget(page, 1);
    rig.column->addWidget(composer);
    // The moment follows the playhead past the trim start.
    rig.preview->trimStartValue = 10;
    rig.preview->timeValue = 3;
    EXPECT_EQ(composer->clock()->text(), "0:00.00");
    std::vector<std::string> ready(notes::kReadyMade.begin(), notes::kReadyMade.end());
    EXPECT_EQ(texts(found<notes::Capsule>(page, "readyNote")), ready);
    EXPECT_EQ(composer->field()->placeholderText(), "What should change here?");
    EXPECT_FALSE(composer->send()->isEnabled());
    EXPECT_EQ(composer->point()->text(), "Point");
    rig.shoot("notes-empty.png");

    rig.preview->timeValue = 85.5;
    EXPECT_EQ(composer->clock()->text(), "1:15.50");

    // Blank: nothing sent, the text stays.
    composer->field()->setPlainText(" \n ");
    EXPECT_FALSE(composer->send()->isEnabled());
    press(composer->field(), Qt::Key_Return);
    EXPECT_TRUE(rig.n().notes().empty());
    EXPECT_EQ(composer->field()->toPlainText(), " \n ");

    composer->field()->setPlainText("  Closer \n");
    EXPECT_TRUE(composer->send()->isEnabled());
    EXPECT_EQ(composer->send()->fill(), notes::toneColor(notes::Tone::accent, composer->palette()));
    press(composer->field(), Qt::Key_Return);
    ASSERT_EQ(rig.n().notes().size(), 1u);
    EXPECT_EQ(rig.n().notes()[0].text, "Closer");
    EXPECT_TRUE(composer->field()->toPlainText().isEmpty());
    EXPECT_TRUE(found<notes::Capsule>(page, "readyNote").empty());

    // While it works.
    composer->field()->setPlainText("Hold here");
    EXPECT_EQ(composer->field()->placeholderText(), "Working on it\u2026");
    EXPECT_FALSE(composer->point()->isEnabled());
    EXPECT_EQ(composer->send()->property("symbol").toString(), "stop.fill");
    press(composer->field(), Qt::Key_Return);
    EXPECT_EQ(rig.n().notes().size(), 1u);
    EXPECT_EQ(composer->field()->toPlainText(), "Hold here");
}

TEST(NotesViews, readyMadeNoteIsGivenAsIs) {
    Rig rig;
    auto* page = new NotesPage(rig.f(), &rig.host);
    auto* composer = new NoteComposer(rig.f(), rig.ports(), &rig.host);
    composer->field()->setPlainText("draft");
    for (auto* b : found<notes::Capsule>(page, "readyNote"))
        if (b->text() == "Make this part quicker") b->click();
    ASSERT_EQ(rig.n().notes().size(), 1u);
    EXPECT_EQ(rig.n().notes()[0].text, "Make this part quicker");
    EXPECT_EQ(composer->field()->toPlainText(), "draft");
}

TEST(NotesViews, chipSpotFocusAndUnavailable) {
    Rig rig;
    auto* composer = new NoteComposer(rig.f(), rig.ports(), &rig.host);
    rig.column->addWidget(composer);
    rig.host.show();
    EXPECT_TRUE(composer->chip()->isHidden());
    ostrel::Title t;
    t.text = "Hello";
    rig.m().setTitles({t});
    rig.m().select(Selection::title(rig.m().titles()[0].id));
    ASSERT_FALSE(composer->chip()->isHidden());
    const auto words = selectionInWords(rig.m());
    ASSERT_TRUE(words);
    EXPECT_EQ(composer->chip()->toolTip().toStdString(), "\u201cThis\u201d in your note means " + *words);
    composer->chipClose()->click();
    EXPECT_FALSE(rig.m().selection());
    EXPECT_TRUE(composer->chip()->isHidden());

    composer->point()->click();
    EXPECT_TRUE(rig.n().picking());
    rig.n().setSpot(NoteSpot{{0.5, 0.5}, {0.5, 0.5}});
    EXPECT_EQ(composer->point()->text(), "Pointing");
    composer->point()->click();
    EXPECT_FALSE(rig.n().spot());
    EXPECT_TRUE(rig.n().notes().empty());

    QApplication::setActiveWindow(&rig.host);
    openNote(rig.f());
    EXPECT_TRUE(composer->field()->hasFocus());

    NoteSession::shared().server = rig.folder / "missing";
    composer->refresh();
    EXPECT_TRUE(composer->setup());
    EXPECT_FALSE(composer->field());
    EXPECT_TRUE(found<QPlainTextEdit>(composer).empty());
}

TEST(NotesViews, setupNoticeAndCheckAgain) {
    Rig rig;
    const auto none = rig.folder / "no-claude";
    setenv("KESTRUNE_CLAUDE", none.c_str(), 1);
    setenv("HOME", none.c_str(), 1);
    NoteSession::shared().claude.reset();
    NoteSession::shared().searchFailed = true;
    auto* composer = new NoteComposer(rig.f(), rig.ports(), &rig.host);
    rig.column->addStretch(1);
    rig.column->addWidget(composer);
    NoteSetup* setup = composer->setup();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->view().heading, "Notes run on Claude Code");
    EXPECT_EQ(setup->action()->text(), "Get Claude Code");
    EXPECT_EQ(setup->checkAgain()->text(), "Check Again");
    std::vector<std::string> shown;
    for (auto* l : found<QLabel>(setup)) shown.push_back(l->text().toStdString());
    EXPECT_NE(std::find(shown.begin(), shown.end(),
                        "Trevanta hands your notes to Claude Code on this Mac, signed in as you: no key to paste, "
                        "and nothing leaves through Trevanta."),
              shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), NoteSession::kNoClaude), shown.end());
    rig.shoot("notes-setup.png");
    setup->action()->click();
    EXPECT_EQ(rig.desktop.addresses, std::vector<std::string>{notes::kClaudeDownload});

    setup->checkAgain()->click();  // still missing
    ASSERT_TRUE(composer->setup());
    EXPECT_TRUE(composer->setup()->view().missing);

    // A tool appears: the composer comes at once.
    setenv("KESTRUNE_CLAUDE", "/bin/true", 1);
    composer->setup()->checkAgain()->click();
    EXPECT_FALSE(composer->setup());
    EXPECT_TRUE(composer->field());

    // Agents switched off.
    Defaults settings(rig.folder / "settings.json");
    settings.set("agentsWorkOnOpenProjects", false);
    rig.m().setSettingsFallback([&settings] { return &settings; });
    composer->refresh();
    ASSERT_TRUE(composer->setup());
    EXPECT_EQ(composer->setup()->view().heading, "Notes are switched off");
    EXPECT_EQ(composer->setup()->view().body, std::vector<std::string>{NoteSession::kAgentsOff});
    composer->setup()->action()->click();
    EXPECT_EQ(rig.settingsOpened, 1);
    rig.m().setSettingsFallback(nullptr);
}

TEST(NotesViews, entriesOfWorkingAndDoneNotes) {
    Rig rig;
    auto* page = new NotesPage(rig.f(), &rig.host);
    rig.column->addWidget(page, 1);
    rig.column->addWidget(new NoteComposer(rig.f(), rig.ports(), &rig.host));
    CutNote working;
    working.text = "Closer on this";
    working.at = 5;
    working.pin = 15;
    rig.setNotes({working});
    NoteEntry* row = page->entries().at(0);
    EXPECT_EQ(found<notes::Spinner>(row).size(), 1u);
    EXPECT_EQ(found<QLabel>(row, "noteStatus").at(0)->text(), "Reading the note\u2026");
    EXPECT_TRUE(found<NoteCell>(row).empty());
    EXPECT_TRUE(found<notes::Capsule>(row).empty());
    EXPECT_TRUE(row->menu()->isEmpty());
    rig.shoot("notes-working.png");

    rig.setNotes({rig.done(1)});
    row = page->entries().at(0);
    const auto cells = found<NoteCell>(row);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->cell().label, "Before");
    EXPECT_EQ(cells[1]->cell().label, "After");
    EXPECT_TRUE(cells[1]->cell().chosen);
    EXPECT_EQ(texts(found<notes::Capsule>(row, "notePill")), (std::vector<std::string>{"Undo", "Another Take"}));
    EXPECT_EQ(row->menu()->actions().value(0)->text(), "Remove from Notes");
    rig.shoot("notes-done.png");

    // Straight from "Before" onto "After": "After" stays over the canvas.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cells[0], &enter);
    QApplication::sendEvent(cells[1], &enter);
    QApplication::sendEvent(cells[0], &leave);
    ASSERT_TRUE(rig.n().peek());
    EXPECT_EQ(rig.n().peek()->label, "After");
    QApplication::sendEvent(cells[1], &leave);
    EXPECT_FALSE(rig.n().peek());

    // The moment seeks to the pin, not to the moment.
    rig.preview->playing = true;
    found<QToolButton>(row, "noteMoment").at(0)->click();
    EXPECT_FALSE(rig.preview->playing);
    EXPECT_DOUBLE_EQ(rig.preview->timeValue, 15);
    EXPECT_EQ(found<QToolButton>(page->entries().at(0), "noteMoment").at(0)->text(), "at 0:05.00");

    CutNote undone = rig.done(1);
    undone.undone = true;
    undone.take.reset();
    rig.setNotes({undone, rig.done(2)});
    EXPECT_EQ(found<notes::SymbolView>(page->entries().at(0)).at(0)->symbol(), "arrow.uturn.backward.circle");
    EXPECT_EQ(texts(found<notes::Capsule>(page->entries().at(0), "notePill")),
              std::vector<std::string>{"Another Take"});
    std::vector<std::string> labels;
    for (auto* c : found<NoteCell>(page->entries().at(1)))
        labels.push_back(c->cell().label + (c->cell().chosen ? "*" : ""));
    EXPECT_EQ(labels, (std::vector<std::string>{"Before", "Take 1", "Take 2*"}));
}

TEST(NotesViews, questionChoicesGiveNewNotes) {
    Rig rig;
    auto* page = new NotesPage(rig.f(), &rig.host);
    CutNote asked = rig.done(0);
    asked.takes.clear();
    asked.take.reset();
    asked.question = "Which button?";
    asked.status = "Which button?";
    asked.choices = {"The blue one", "The red one"};
    rig.setNotes({asked});
    auto choices = found<notes::Capsule>(page->entries().at(0), "noteChoice");
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_TRUE(choices[0]->isEnabled());
    EXPECT_TRUE(found<notes::Capsule>(page->entries().at(0), "notePill").empty());
    choices[1]->click();
    ASSERT_EQ(rig.n().notes().size(), 2u);
    EXPECT_EQ(rig.n().notes()[1].text, "The red one");
    // A newer note exists, and it works.
    for (auto* c : found<notes::Capsule>(page->entries().at(0), "noteChoice")) EXPECT_FALSE(c->isEnabled());
}

TEST(NotesViews, pinsPlaceColourAndOpen) {
    Rig rig;
    rig.preview->trimStartValue = 10;
    auto* pins = new NotePins(
        rig.f(),
        [] {
            return notes::PinScale{100, 1000};
        },
        nullptr, &rig.host);
    EXPECT_TRUE(pins->pins().empty());
    EXPECT_TRUE(pins->isHidden());
    CutNote early = rig.done(1);
    early.pin = 5;
    CutNote undone = rig.done(1);
    undone.pin = 50;
    undone.text = "Hold";
    undone.undone = true;
    rig.setNotes({early, undone});
    ASSERT_EQ(pins->pins().size(), 2u);
    EXPECT_EQ(pins->pins()[0]->x(), 109);
    EXPECT_EQ(pins->pins()[1]->toolTip(), "\u201cHold\u201d (taken back)");
    EXPECT_EQ(pins->pins()[1]->ink(), (notes::NotePins::Ink{notes::Tone::secondary, 0.6}));
    EXPECT_EQ(pins->pins()[0]->ink(), (notes::NotePins::Ink{notes::Tone::primary, 0.75}));
    EXPECT_FALSE(pins->pulsing());

    rig.m().window().setInspectorTab(InspectorTab::canvas);
    rig.preview->playing = true;
    pins->pins()[0]->click();
    EXPECT_FALSE(rig.preview->playing);
    EXPECT_DOUBLE_EQ(rig.preview->timeValue, 5);
    EXPECT_EQ(rig.m().window().inspectorTab(), InspectorTab::notes);
    EXPECT_EQ(pins->pins()[0]->ink(), (notes::NotePins::Ink{notes::Tone::accent, 1}));

    CutNote working;
    working.pin = 30;
    rig.setNotes({early, working});
    EXPECT_EQ(pins->pins()[1]->symbol(), "ellipsis.bubble.fill");
    EXPECT_TRUE(pins->pulsing());
}

// The pin's own painting on a clear picture: how many pixels it inks inside
// its symbol's 10-point box and around it.
struct PinInk {
    int inside = 0;
    int around = 0;
};
PinInk inkOf(NotePin& pin, QImage* picture = nullptr) {
    QImage image(pin.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    pin.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRect box(pin.width() / 2 - 5, pin.height() / 2 - 5, 10, 10);
    PinInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 96) ++(box.contains(x, y) ? ink.inside : ink.around);
    if (picture) *picture = image;
    return ink;
}

TEST(NotesViews, aWorkingPinAndAFinishedOneTellApartAtAGlance) {
    // Both in the accent colour (the finished note is the one shown), still
    // as under reduced motion: the working pin wears a ring, the finished one none.
    Rig rig;
    fakes::FakeReduceMotion still(true);
    auto* pins = new NotePins(
        rig.f(), [] { return notes::PinScale{100, 200}; }, &still, &rig.host);
    CutNote finished = rig.done(1);
    finished.pin = 30;
    CutNote working;
    working.text = "Hold here a little longer";
    working.pin = 70;
    rig.setNotes({finished, working});
    pins->pins()[0]->click();
    ASSERT_EQ(pins->pins().size(), 2u);
    EXPECT_EQ(pins->pins()[0]->ink(), pins->pins()[1]->ink());
    EXPECT_FALSE(pins->pulsing());

    QImage finishedPicture, workingPicture;
    const PinInk done = inkOf(*pins->pins()[0], &finishedPicture);
    const PinInk busy = inkOf(*pins->pins()[1], &workingPicture);
    EXPECT_GT(done.inside, 10);
    EXPECT_EQ(done.around, 0);
    EXPECT_GE(busy.around, 12) << "the working pin's ring";

    // Side by side, eight times the size, to look at.
    QImage shot(2 * 8 * pins->pins()[0]->width() + 8, 8 * pins->pins()[0]->height(), QImage::Format_ARGB32);
    shot.fill(rig.host.palette().color(QPalette::Window));
    QPainter painter(&shot);
    painter.drawImage(QRect(0, 0, shot.height() * 16 / 14, shot.height()), finishedPicture);
    painter.drawImage(QRect(shot.width() / 2 + 4, 0, shot.height() * 16 / 14, shot.height()), workingPicture);
    painter.end();
    EXPECT_TRUE(shot.save(QString::fromStdString((shotsFolder() / "note-pins-finished-working.png").string())));
    rig.shoot("note-pins.png");
}

TEST(NotesViews, pointerPicksASpot) {
    Rig rig;
    fakes::FakeCanvasPoints points;
    points.screenX = 0.3;
    points.screenW = 0.4;
    fakes::FakeCursorStack cursors;
    rig.host.setAutoFillBackground(true);
    QPalette dark = rig.host.palette();
    dark.setColor(QPalette::Window, QColor(32, 32, 32));
    rig.host.setPalette(dark);
    auto* pointer = new NotePointer(rig.f(), &points, &cursors, &rig.host);
    pointer->setGeometry(0, 0, 320, 560);
    EXPECT_TRUE(pointer->isHidden());
    rig.n().setPicking(true);
    EXPECT_FALSE(pointer->isHidden());
    EXPECT_FALSE(pointer->banner()->isHidden());

    const auto click = [&](QPointF at) {
        QMouseEvent e(QEvent::MouseButtonPress, at, pointer->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(pointer, &e);
    };
    click(QPointF(20, 280));  // the background
    EXPECT_EQ(rig.beeper.beeps, 1);
    EXPECT_TRUE(rig.n().picking());
    EXPECT_FALSE(pointer->ring());

    click(QPointF(160, 280));
    ASSERT_TRUE(rig.n().spot());
    EXPECT_NEAR(rig.n().spot()->screen.x, 0.5, 1e-9);
    EXPECT_NEAR(rig.n().spot()->screen.y, 0.5, 1e-9);
    EXPECT_FALSE(rig.n().picking());
    EXPECT_TRUE(pointer->banner()->isHidden());
    EXPECT_TRUE(pointer->testAttribute(Qt::WA_TransparentForMouseEvents));
    ASSERT_TRUE(pointer->ring());
    EXPECT_EQ(pointer->ring()->center(), QPointF(160, 280));
    EXPECT_EQ(pointer->ring()->width(), 28);

    rig.n().setPicking(true);
    rig.shoot("notes-pointer.png");
    pointer->cancel()->click();
    EXPECT_FALSE(rig.n().picking());
    EXPECT_TRUE(rig.n().spot());
}

TEST(NotesViews, peekFadesUnlessMotionIsReduced) {
    Rig rig;
    fakes::FakeReduceMotion still(true);
    auto* pointer = new NotePointer(rig.f(), nullptr, nullptr, &rig.host, &still);
    rig.n().setPeek(NotePeek{picture(Qt::red), "After"});
    EXPECT_FALSE(pointer->isHidden());
    EXPECT_DOUBLE_EQ(pointer->peekOpacity(), 1);
    rig.n().setPeek(std::nullopt);
    EXPECT_TRUE(pointer->isHidden());

    fakes::FakeReduceMotion moving(false);
    auto* fading = new NotePointer(rig.f(), nullptr, nullptr, &rig.host, &moving);
    rig.n().setPeek(NotePeek{picture(Qt::red), "After"});
    EXPECT_LT(fading->peekOpacity(), 1);  // fading in
    rig.n().setPeek(std::nullopt);
    EXPECT_FALSE(fading->isHidden());  // still fading out
}

}  // namespace notes_views_gui_test
