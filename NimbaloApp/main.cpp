#include <QApplication>
#include <QLabel>
#include <QMainWindow>

// The desktop editor. For now: one empty project window.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Trevanta");
    QMainWindow window;
    window.setWindowTitle("Trevanta");
    auto* label = new QLabel("Trevanta", &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
