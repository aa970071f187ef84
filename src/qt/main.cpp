// zento: starts the Qt backend, shows the main window and runs the event loop until it closes.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("ZENTO");
    QMainWindow main_window;
    main_window.setWindowTitle("ZENTO");
    main_window.resize(800, 600);
    main_window.show();
    return QApplication::exec();
}
