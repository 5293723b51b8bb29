// Qt's own editors, a QLineEdit named "Line" and a QPlainTextEdit named
// "Plain", in one window: what a screen reader is told of them is what it
// must be told of the program's fields and pad.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Qt editors"));
    auto* layout = new QVBoxLayout(&window);
    auto* line = new QLineEdit;
    line->setAccessibleName(QStringLiteral("Line"));
    auto* plain = new QPlainTextEdit;
    plain->setAccessibleName(QStringLiteral("Plain"));
    layout->addWidget(line);
    layout->addWidget(plain);
    window.show();
    return QApplication::exec();
}
