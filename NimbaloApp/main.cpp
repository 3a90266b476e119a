#include <QApplication>
#include <QLabel>
#include <QMainWindow>

#include "OstrelBindings/FontSetup.h"

// The desktop editor. For now: one empty project window.
int main(int argc, char** argv) {
    // Before Qt lists the fonts, so stored names such as "SF Pro" find their stand-ins.
    ostrel::setUpFonts();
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
