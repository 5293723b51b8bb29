#include "ui/program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    quill::Program program;
    program.window().show();
    return app.exec();
}
