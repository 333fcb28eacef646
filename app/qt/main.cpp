// prismet: the desktop viewer.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Prismet");
    window.show();
    return QApplication::exec();
}
