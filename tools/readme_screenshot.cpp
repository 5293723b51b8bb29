// Drives the real main window under X to the state the README shows: a
// String Middle and a Hex To vb Code block on the pad, the String Middle
// window open beside it. Then saves a picture of the screen and ends.
#include "ui/program.h"
#include "ui/tool_window.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString output = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir config;
    quill::Program program({config.path(), QLocale(QLocale::English, QLocale::UnitedStates)});
    quill::MainWindow& window = program.window();
    window.show();

    auto press = [&window](const char* menuItem, const char* button) {
        window.findChild<QAction*>(QLatin1String(menuItem))->trigger();
        window.toolWindow(menuItem)->button(button)->click();
    };
    QTimer::singleShot(800, &window, [&] {
        press("mnuhxtovbcode", "Command1");
        window.toolWindow("mnuhxtovbcode")->close();
        press("mnus2s", "Command2");
        // Beside the blocks rather than over them.
        window.toolWindow("mnus2s")->move(820, 240);
    });
    QTimer::singleShot(2000, &window, [&] {
        const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(output, "PNG");
        QCoreApplication::exit(saved ? 0 : 1);
    });
    return app.exec();
}
