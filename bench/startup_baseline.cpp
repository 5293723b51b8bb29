// The least a Qt Widgets program of this kind does: one maximised main window
// holding a plain text editor. The start-up benchmark's yardstick. With
// --scroll-bars the editor shows both scroll bars from the start, as the pad
// does, which on its own costs Qt a part of the first frame.
#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* editor = new QPlainTextEdit;
    if (QApplication::arguments().contains(QStringLiteral("--scroll-bars"))) {
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    window.setCentralWidget(editor);
    window.showMaximized();
    return app.exec();
}
