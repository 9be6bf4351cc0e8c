// The reference for a whole program's start: a Qt program that shows an empty main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velmaris"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
