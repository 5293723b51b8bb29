// The least a Qt Widgets program of this kind does: one maximised main window
// holding a plain text editor. The start-up benchmark's yardstick.
#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QPlainTextEdit);
    window.showMaximized();
    return app.exec();
}
