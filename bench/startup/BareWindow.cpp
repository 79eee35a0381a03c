// The floor of start-up: a Qt program that shows one empty window of the main window's client size.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(409, 127);
    window.show();
    return QApplication::exec();
}
